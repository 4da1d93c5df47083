// A main for a fuzz target outside the fuzzer: every file in the
// directories given is run through the target once, in name order. A
// broken property aborts, as under the fuzzer; finding no file at all is a
// failure too, so that a lost corpus cannot pass.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> seeds;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i], error)) {
      if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
    if (error) {
      static_cast<void>(std::fprintf(stderr, "%s: %s\n", argv[i], error.message().c_str()));
      return 1;
    }
  }
  if (seeds.empty()) {
    static_cast<void>(std::fprintf(stderr, "no seeds to replay\n"));
    return 1;
  }
  std::sort(seeds.begin(), seeds.end());
  for (const auto& seed : seeds) {
    std::ifstream file(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
      static_cast<void>(std::fprintf(stderr, "%s: cannot be read\n", seed.c_str()));
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  static_cast<void>(std::printf("%zu seeds replayed\n", seeds.size()));
  return 0;
}
