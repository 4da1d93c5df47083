// The input is a compiled zone file; it is also tried as a footer rule.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "table/date_text.h"
#include "table/time_zone.h"

namespace {

// Instants that test the ends of the range, and some the input chooses.
void checkInstants(const uint8_t* data, size_t size, const vornel::TimeZone& loaded) {
  // Copies taken before any look-up remember no span; the check cannot see
  // that a look-up changes the original's memory.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const vornel::TimeZone fresh = loaded;
  const vornel::TimeZone& zone = loaded;
  int64_t instants[12] = {INT64_MIN, INT64_MIN + 1, -1, 0, 1, INT64_MAX - 1, INT64_MAX, 1700000000};
  for (size_t i = 0; i < 4 && size >= (i + 1) * 8; ++i) {
    std::memcpy(&instants[8 + i], data + size - (i + 1) * 8, 8);
  }
  for (const int64_t t : instants) {
    // The span remembered from earlier look-ups must give what a zone
    // without that memory gives.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): as above.
    vornel::TimeZone untouched = fresh;
    const int32_t offset = zone.offsetAt(t);
    FUZZ_CHECK(offset == untouched.offsetAt(t));
    // The whole span holds that offset.
    const vornel::OffsetSpan span = fresh.spanAt(t);
    FUZZ_CHECK(span.offset == offset && span.from <= t && (t < span.until || span.until == t));
    if (span.until > span.from) {
      FUZZ_CHECK(vornel::TimeZone(fresh).offsetAt(span.from) == offset);
      FUZZ_CHECK(vornel::TimeZone(fresh).offsetAt(span.until - 1) == offset);
    }
    std::string date;
    vornel::appendDate(date, t, zone);
    FUZZ_CHECK(date.size() >= 10);
  }
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto zone = vornel::TimeZone::fromData(bytes)) checkInstants(data, size, *zone);
  if (const auto rule = vornel::ZoneRule::parse(bytes)) {
    for (const int64_t t : {INT64_MIN, int64_t{-1}, int64_t{0}, int64_t{1700000000}, INT64_MAX}) {
      const vornel::OffsetSpan span = rule->spanAt(t);
      FUZZ_CHECK(span.from <= t && (t < span.until || span.until == t));
      FUZZ_CHECK(span.offset == rule->offsetAt(t));
      if (span.until > span.from) {
        FUZZ_CHECK(rule->offsetAt(span.from) == span.offset);
        FUZZ_CHECK(rule->offsetAt(span.until - 1) == span.offset);
      }
    }
  }
  return 0;
}
