// The first byte seeds the chunk sizes; the rest is what git printed.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "repo/status_summary.h"

namespace {

// The state the rules give, read the plainest way: the output split at
// line feeds, the first line that is not empty looked up in order.
std::string referenceState(std::string_view output) {
  const std::string_view reset = "\x1b[0m";
  std::string_view line;
  for (size_t at = 0; at <= output.size() && line.empty();) {
    size_t end = output.find('\n', at);
    if (end == std::string_view::npos) end = output.size();
    line = output.substr(at, end - at);
    at = end + 1;
  }
  if (line.empty()) return std::string(reset);
  const auto startsWith = [&](std::string_view prefix) {
    return line.size() >= 2 && line.substr(0, 2) == prefix;
  };
  if (startsWith("##")) {
    if (line.find("behind") != std::string_view::npos) {
      return "\x1b[31mBranch is Behind Remote" + std::string(reset);
    }
    if (line.find("ahead") != std::string_view::npos) {
      return "\x1b[32mBranch is Ahead of Remote" + std::string(reset);
    }
    return "\x1b[33mBranch is Up-to-date with Remote" + std::string(reset);
  }
  const struct {
    std::string_view prefix;
    const char* text;
  } rows[] = {
      {"??", "\x1b[34mUntracked Files"}, {" M", "\x1b[35mModified Files"},
      {"A ", "\x1b[36mAdded Files"},     {"D ", "\x1b[31mDeleted Files"},
      {"R ", "\x1b[32mRenamed Files"},   {"C ", "\x1b[33mCopied Files"},
      {"U ", "\x1b[31mUnmerged Files"},
  };
  for (const auto& row : rows) {
    if (startsWith(row.prefix)) return row.text + std::string(reset);
  }
  return "\x1b[35mDirty" + std::string(reset);
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t seed = data[0];
  const std::string_view output(reinterpret_cast<const char*>(data + 1), size - 1);

  vornel::StatusSummary whole;
  whole.feed(output);
  FUZZ_CHECK(whole.stateText() == referenceState(output));

  // The same output in chunks of 0 to 16 bytes, sizes drawn from the seed.
  vornel::StatusSummary chunked;
  for (size_t at = 0; at < output.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = (seed >> 16) % 17;
    chunked.feed(output.substr(at, length));
    at += length;
  }
  FUZZ_CHECK(whole.stateText() == chunked.stateText());
  return 0;
}
