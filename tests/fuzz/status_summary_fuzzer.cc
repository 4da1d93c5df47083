// The first byte seeds the chunk sizes; the rest is what git printed.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "repo/status_summary.h"

namespace {

// The state the rules give, read the plainest way: the output split at
// line feeds, the first line that is not empty looked up in order.
vornel::GitState referenceState(std::string_view output) {
  using vornel::GitState;
  std::string_view line;
  for (size_t at = 0; at <= output.size() && line.empty();) {
    size_t end = output.find('\n', at);
    if (end == std::string_view::npos) end = output.size();
    line = output.substr(at, end - at);
    at = end + 1;
  }
  if (line.empty()) return GitState::kQuiet;
  const auto startsWith = [&](std::string_view prefix) {
    return line.size() >= 2 && line.substr(0, 2) == prefix;
  };
  if (startsWith("##")) {
    if (line.find("behind") != std::string_view::npos) return GitState::kBehind;
    if (line.find("ahead") != std::string_view::npos) return GitState::kAhead;
    return GitState::kUpToDate;
  }
  const struct {
    std::string_view prefix;
    GitState state;
  } rows[] = {
      {"??", GitState::kUntracked}, {" M", GitState::kModified}, {"A ", GitState::kAdded},
      {"D ", GitState::kDeleted},   {"R ", GitState::kRenamed},  {"C ", GitState::kCopied},
      {"U ", GitState::kUnmerged},
  };
  for (const auto& row : rows) {
    if (startsWith(row.prefix)) return row.state;
  }
  return GitState::kDirty;
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t seed = data[0];
  const std::string_view output(reinterpret_cast<const char*>(data + 1), size - 1);

  vornel::StatusSummary whole;
  whole.feed(output);
  FUZZ_CHECK(whole.state() == referenceState(output));

  // The same output in chunks of 0 to 16 bytes, sizes drawn from the seed.
  vornel::StatusSummary chunked;
  for (size_t at = 0; at < output.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = (seed >> 16) % 17;
    chunked.feed(output.substr(at, length));
    at += length;
  }
  FUZZ_CHECK(whole.state() == chunked.state());
  return 0;
}
