#include "zone/zone_rule.h"

#include <algorithm>

#include "zone/calendar.h"

namespace vornel {
namespace {

constexpr int64_t kSecondsPerHour = 3600;
// The Gregorian calendar repeats itself, weekdays included, every 400 years.
constexpr int64_t kSecondsPerCycle = 146097 * kSecondsPerDay;

// Digits as a number no larger than maximum; nothing when there are no
// digits, or the number is out of [minimum, maximum].
std::optional<int> parseNumber(std::string_view& text, int minimum, int maximum) {
  size_t used = 0;
  int value = 0;
  while (used < text.size() && text[used] >= '0' && text[used] <= '9') {
    value = value * 10 + (text[used] - '0');
    if (value > maximum) return std::nullopt;
    ++used;
  }
  if (used == 0 || value < minimum) return std::nullopt;
  text.remove_prefix(used);
  return value;
}

// [+-]hh[:mm[:ss]] in seconds. Hours run to 167 (a week) as zone files allow.
std::optional<int32_t> parseOffset(std::string_view& text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::optional<int> hours = parseNumber(text, 0, 24 * 7);
  if (!hours) return std::nullopt;
  int32_t seconds = *hours * 3600;
  for (int multiplier : {60, 1}) {
    if (text.empty() || text[0] != ':') break;
    text.remove_prefix(1);
    const std::optional<int> part = parseNumber(text, 0, 59);
    if (!part) return std::nullopt;
    seconds += *part * multiplier;
  }
  return negative ? -seconds : seconds;
}

// An abbreviation: three or more characters up to a digit, sign or comma,
// or anything between "<" and ">".
bool skipName(std::string_view& text) {
  if (!text.empty() && text[0] == '<') {
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return false;
    text.remove_prefix(close + 1);
    return true;
  }
  const size_t end = text.find_first_of("0123456789,-+");
  const size_t length = end == std::string_view::npos ? text.size() : end;
  if (length < 3) return false;
  text.remove_prefix(length);
  return true;
}

}  // namespace

std::optional<ZoneRule::Day> ZoneRule::parseDay(std::string_view& text) {
  Day day{};
  std::optional<int> number;
  if (!text.empty() && text[0] == 'J') {
    text.remove_prefix(1);
    day.kind = Day::Kind::kJulian;
    if (!(number = parseNumber(text, 1, 365))) return std::nullopt;
    day.day = *number;
  } else if (!text.empty() && text[0] == 'M') {
    text.remove_prefix(1);
    day.kind = Day::Kind::kMonthWeekDay;
    std::optional<int> week, weekday;
    if (!(number = parseNumber(text, 1, 12)) || text.empty() || text[0] != '.') return std::nullopt;
    text.remove_prefix(1);
    if (!(week = parseNumber(text, 1, 5)) || text.empty() || text[0] != '.') return std::nullopt;
    text.remove_prefix(1);
    if (!(weekday = parseNumber(text, 0, 6))) return std::nullopt;
    day.month = *number, day.week = *week, day.day = *weekday;
  } else {
    day.kind = Day::Kind::kZeroBased;
    if (!(number = parseNumber(text, 0, 365))) return std::nullopt;
    day.day = *number;
  }
  day.time = 2 * kSecondsPerHour;
  if (!text.empty() && text[0] == '/') {
    text.remove_prefix(1);
    const std::optional<int32_t> time = parseOffset(text);
    if (!time) return std::nullopt;
    day.time = *time;
  }
  return day;
}

std::optional<ZoneRule> ZoneRule::parse(std::string_view text) {
  ZoneRule rule;
  if (!skipName(text)) return std::nullopt;
  std::optional<int32_t> offset = parseOffset(text);
  if (!offset) return std::nullopt;
  // The text gives what to add to local time to reach UTC; we keep the
  // offset east of UTC.
  rule.standardOffset_ = -*offset;
  if (text.empty() || text[0] == ',') return rule;

  if (!skipName(text)) return std::nullopt;
  rule.daylight_ = true;
  rule.daylightOffset_ = rule.standardOffset_ + static_cast<int32_t>(kSecondsPerHour);
  if (!text.empty() && text[0] != ',') {
    if (!(offset = parseOffset(text))) return std::nullopt;
    rule.daylightOffset_ = -*offset;
  }
  // Daylight time without dates follows the United States rules of 2007.
  if (text.empty()) {
    text = ",M3.2.0,M11.1.0";
  } else if (text[0] != ',' && text[0] != ';') {
    return std::nullopt;
  }
  text.remove_prefix(1);
  std::optional<Day> start = parseDay(text);
  if (!start || text.empty() || text[0] != ',') return std::nullopt;
  text.remove_prefix(1);
  std::optional<Day> end = parseDay(text);
  if (!end || !text.empty()) return std::nullopt;
  rule.start_ = *start;
  rule.end_ = *end;
  return rule;
}

int64_t ZoneRule::dayOfYear(int64_t year, const Day& day) {
  switch (day.kind) {
    case Day::Kind::kJulian:
      // Julian days never count 29 February.
      return day.day - 1 + (isLeapYear(year) && day.day >= 60 ? 1 : 0);
    case Day::Kind::kZeroBased: return day.day;
    case Day::Kind::kMonthWeekDay: {
      const int64_t first = daysFromCivil(year, day.month, 1);
      // 1970-01-01 was a Thursday (4).
      const int64_t firstWeekday = (first % 7 + 7 + 4) % 7;
      const int64_t firstMatch = (day.day - firstWeekday + 7) % 7;
      const int64_t nth = firstMatch + 7 * static_cast<int64_t>(day.week - 1);
      // Week 5 means the last such day, which may be the fourth.
      const int64_t dayOfMonth = nth < daysInMonth(year, day.month) ? nth : nth - 7;
      return first - daysFromCivil(year, 1, 1) + dayOfMonth;
    }
  }
  return 0;
}

OffsetSpan ZoneRule::spanAt(int64_t instant) const {
  if (!daylight_) return {standardOffset_, INT64_MIN, INT64_MAX};
  // Move t into 1970..2370: same calendar, and no arithmetic below can overflow.
  int64_t t = instant % kSecondsPerCycle;
  if (t < 0) t += kSecondsPerCycle;
  const int64_t year = civilFromDays(t / kSecondsPerDay).year;

  // The latest change at or before t, and the first after it. A change's
  // local time (up to a week either way) and offset can carry it across New
  // Year, so that last year's change may come after this year's; two years
  // either way hold every change that can decide.
  int64_t latest = INT64_MIN;
  int64_t next = INT64_MAX;
  int32_t offset = standardOffset_;
  for (int64_t y = year - 2; y <= year + 2; ++y) {
    const int64_t yearStart = daysFromCivil(y, 1, 1) * kSecondsPerDay;
    const int64_t end =
        yearStart + dayOfYear(y, end_) * kSecondsPerDay + end_.time - daylightOffset_;
    const int64_t start =
        yearStart + dayOfYear(y, start_) * kSecondsPerDay + start_.time - standardOffset_;
    // When both fall on the same instant daylight time wins: that is how
    // daylight time all year round is written.
    if (end <= t && end >= latest) latest = end, offset = standardOffset_;
    if (start <= t && start >= latest) latest = start, offset = daylightOffset_;
    if (end > t) next = std::min(next, end);
    if (start > t) next = std::min(next, start);
  }
  // Back from t to the instant, which lies whole cycles away; past the
  // range of instants, the span simply reaches its end.
  const auto shifted = [instant, t](int64_t change, int64_t beyond) {
    int64_t moved;
    if (change == beyond || __builtin_add_overflow(instant, change - t, &moved)) return beyond;
    return moved;
  };
  return {offset, shifted(latest, INT64_MIN), shifted(next, INT64_MAX)};
}

}  // namespace vornel
