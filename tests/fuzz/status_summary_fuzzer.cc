// The first byte seeds the chunk sizes; the rest is what git printed.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "repo/status_summary.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t seed = data[0];
  const std::string_view output(reinterpret_cast<const char*>(data + 1), size - 1);

  vornel::StatusSummary whole;
  whole.feed(output);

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
