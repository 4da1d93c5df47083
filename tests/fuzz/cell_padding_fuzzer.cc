// The first byte is a column width; the rest is the cell text.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/terminal_text.h"
#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "table/cell_padding.h"

namespace {

// Characters counted one sequence at a time, with no fast path.
size_t slowCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    uint32_t codePoint;
    const size_t length = vornel::utf8SequenceAt(text, at, &codePoint);
    at += length == 0 ? 1 : length;
  }
  return count;
}

bool isControl(uint32_t codePoint) {
  return codePoint < 0x20 || codePoint == 0x7f || (codePoint >= 0x80 && codePoint < 0xa0);
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t width = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t count = vornel::codePointCount(text);
  FUZZ_CHECK(count == slowCount(text));

  std::string padded = "x";
  vornel::appendTextCell(padded, text, width);
  FUZZ_CHECK(std::string_view(padded).substr(1, text.size()) == text);
  const std::string_view spaces = std::string_view(padded).substr(1 + text.size());
  FUZZ_CHECK(spaces.find_first_not_of(' ') == std::string_view::npos);
  FUZZ_CHECK(spaces.size() == (count < width ? width - count : 0));

  // Made harmless for a terminal: valid UTF-8 with no control left, and the
  // same count.
  std::string shown;
  vornel::appendForTerminal(shown, text);
  FUZZ_CHECK(vornel::codePointCount(shown) == count);
  for (size_t at = 0; at < shown.size();) {
    uint32_t codePoint;
    const size_t length = vornel::utf8SequenceAt(shown, at, &codePoint);
    FUZZ_CHECK(length != 0);
    FUZZ_CHECK(!isControl(codePoint));
    at += length;
  }
  return 0;
}
