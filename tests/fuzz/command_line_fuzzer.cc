// Arguments are the input split at NUL bytes; the first is the program name.

#include <cstdint>
#include <string>
#include <vector>

#include "base/quoted.h"
#include "base/utf8.h"
#include "command_line.h"
#include "fuzz/fuzz_check.h"

namespace {

// What quoting promises whatever the bytes: one line of valid UTF-8 between
// double quotes, with no control character left in it.
void checkQuoted(const std::string& text) {
  const std::string q = vornel::quoted(text);
  FUZZ_CHECK(q.size() >= 2 && q.front() == '"' && q.back() == '"');
  for (size_t at = 0; at < q.size();) {
    uint32_t codePoint;
    const size_t length = vornel::utf8SequenceAt(q, at, &codePoint);
    FUZZ_CHECK(length > 0);
    FUZZ_CHECK(codePoint >= 0x20 && codePoint != 0x7f && !(codePoint >= 0x80 && codePoint < 0xa0));
    at += length;
  }
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> arguments;
  for (size_t i = 1; i < words.size(); ++i) arguments.push_back(words[i].c_str());

  const vornel::CommandLine parsed = vornel::parseCommandLine(arguments);
  using Action = vornel::CommandLine::Action;
  FUZZ_CHECK((parsed.action == Action::kFail) == !parsed.failure.empty());
  // A listing takes the first argument as it stands, even one that
  // looks like a flag.
  if (parsed.action == Action::kList) {
    FUZZ_CHECK(parsed.operand.has_value() == !arguments.empty());
    FUZZ_CHECK(!parsed.operand || *parsed.operand == words[1]);
  }
  FUZZ_CHECK(!vornel::usageText(words[0]).empty());
  for (const std::string& word : words) checkQuoted(word);
  return 0;
}
