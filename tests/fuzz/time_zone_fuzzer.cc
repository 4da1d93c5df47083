// The input is a compiled zone file; it is also tried as a footer rule.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "table/date_text.h"
#include "zone/time_zone.h"

namespace {

// The Gregorian calendar, and so every footer rule, repeats every 400 years.
constexpr int64_t kCycle = int64_t{146097} * 86400;

// Instants that test the ends of the range, and some the input chooses.
void checkInstants(const uint8_t* data, size_t size, const vornel::TimeZone& zone) {
  int64_t instants[12] = {INT64_MIN, INT64_MIN + 1, -1, 0, 1, INT64_MAX - 1, INT64_MAX, 1700000000};
  for (size_t i = 0; i < 4 && size >= (i + 1) * 8; ++i) {
    std::memcpy(&instants[8 + i], data + size - (i + 1) * 8, 8);
  }
  vornel::DateTexts dates(zone);
  for (const int64_t t : instants) FUZZ_CHECK(dates.dateOf(t).size() >= 10);
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto zone = vornel::TimeZone::fromData(bytes)) checkInstants(data, size, *zone);
  if (const auto rule = vornel::ZoneRule::parse(bytes)) {
    // Instants a whole number of cycles apart must agree, also where the
    // reduction into one cycle nears the ends of the range.
    for (const int64_t t : {INT64_MIN, int64_t{-1}, int64_t{0}, int64_t{1700000000}, INT64_MAX}) {
      const int32_t offset = rule->offsetAt(t);
      if (t <= INT64_MAX - kCycle) FUZZ_CHECK(rule->offsetAt(t + kCycle) == offset);
      if (t >= INT64_MIN + kCycle) FUZZ_CHECK(rule->offsetAt(t - kCycle) == offset);
    }
  }
  return 0;
}
