#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// An offset from UTC and the instants it holds for: from <= t < until.
struct OffsetSpan {
  int32_t offset = 0;
  int64_t from = INT64_MIN;
  int64_t until = INT64_MAX;
};

// The rule in a compiled zone file's footer, in the POSIX TZ form
// "std offset [dst [offset] [,start[/time],end[/time]]]", which governs every
// instant after the file's last transition.
class ZoneRule {
 public:
  static std::optional<ZoneRule> parse(std::string_view text);
  // Seconds east of UTC in force at instant t (seconds since the epoch).
  int32_t offsetAt(int64_t t) const { return spanAt(t).offset; }
  // That offset, with the changes before and after t that bound it.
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

// A time zone as a compiled zone file describes it; the default is UTC.
class TimeZone {
 public:
  TimeZone() = default;
  // The zone that data describes, or nothing when data is not a well-formed
  // compiled zone file (version 1, 2, 3 or 4).
  static std::optional<TimeZone> fromData(std::string_view data);

  // Seconds east of UTC in force at instant t. The files of one directory
  // tend to share a span, so the last one found is tried first.
  int32_t offsetAt(int64_t t) const;
  OffsetSpan spanAt(int64_t t) const;

 private:
  std::vector<int64_t> transitions_;  // strictly ascending
  std::vector<int32_t> offsets_;      // offsets_[i] is in force from transitions_[i]
  int32_t initialOffset_ = 0;         // before the first transition
  std::optional<ZoneRule> rule_;
  mutable OffsetSpan last_{0, 0, 0};  // empty until the first look-up
};

}  // namespace vornel
