#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "repo/path_clean.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const std::string clean = vornel::cleanPath(path);
  FUZZ_CHECK(!clean.empty());
  // "" becomes ".", which is the one way to grow.
  FUZZ_CHECK(clean.size() <= path.size() + 1);
  FUZZ_CHECK(vornel::cleanPath(clean) == clean);
  // Absolute stays absolute, relative stays relative.
  FUZZ_CHECK((clean[0] == '/') == (!path.empty() && path[0] == '/'));
  FUZZ_CHECK(clean.find("//") == std::string::npos);
  return 0;
}
