#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vornel {

// An offset from UTC and the instants it is in force for: every t with
// from <= t < until (either may lie beyond, as INT64_MIN or INT64_MAX).
struct OffsetSpan {
  int32_t offset;
  int64_t from;
  int64_t until;
};

// The rule in a compiled zone file's footer, in the POSIX TZ form
// "std offset [dst [offset] [,start[/time],end[/time]]]", which governs every
// instant after the file's last transition.
class ZoneRule {
 public:
  static std::optional<ZoneRule> parse(std::string_view text);
  // Seconds east of UTC in force at instant t (seconds since the epoch).
  int32_t offsetAt(int64_t t) const { return spanAt(t).offset; }
  // That offset, and the instants from the change before t to the next.
  OffsetSpan spanAt(int64_t t) const;

 private:
  struct Day {
    enum class Kind { kJulian, kZeroBased, kMonthWeekDay } kind;
    int day = 0;  // 1..365 Julian, 0..365 zero-based, 0..6 weekday (Sunday 0)
    int month = 0;
    int week = 0;      // 1..5, 5 meaning the last
    int32_t time = 0;  // local seconds after midnight; may be negative or past 24h
  };
  static std::optional<Day> parseDay(std::string_view& text);
  static int64_t dayOfYear(int64_t year, const Day& day);

  int32_t standardOffset_ = 0;
  bool daylight_ = false;
  int32_t daylightOffset_ = 0;
  Day start_{};
  Day end_{};
};

}  // namespace vornel
