#include "table/time_zone.h"

#include <algorithm>
#include <array>

#include "table/calendar.h"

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

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}
  bool take(uint64_t count, std::string_view* out) {
    if (count > data_.size()) return false;
    *out = data_.substr(0, count);
    data_.remove_prefix(count);
    return true;
  }
  std::string_view rest() const { return data_; }

 private:
  std::string_view data_;
};

uint32_t bigEndian32(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

uint64_t bigEndian64(std::string_view bytes) {
  return (uint64_t{bigEndian32(bytes)} << 32) | bigEndian32(bytes.substr(4));
}

struct Counts {
  uint64_t isUt, isStd, leap, time, type, chars;
};

// The 44-byte header: magic, version, 15 reserved bytes, six counts.
bool readHeader(ByteReader& reader, char* version, Counts* counts) {
  std::string_view header;
  if (!reader.take(44, &header) || header.substr(0, 4) != "TZif") return false;
  *version = header[4];
  std::array<uint64_t, 6> values;
  for (size_t i = 0; i < values.size(); ++i) values[i] = bigEndian32(header.substr(20 + 4 * i));
  *counts = Counts{values[0], values[1], values[2], values[3], values[4], values[5]};
  return true;
}

uint64_t dataSize(const Counts& c, uint64_t timeSize) {
  return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd +
         c.isUt;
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
  if (!daylight_) return OffsetSpan{standardOffset_, INT64_MIN, INT64_MAX};
  // Move t into 1970..2370: same calendar, and no arithmetic below can overflow.
  int64_t t = instant % kSecondsPerCycle;
  if (t < 0) t += kSecondsPerCycle;
  const int64_t year = civilFromDays(t / kSecondsPerDay).year;

  // The latest change at or before t and the earliest after it. A change's
  // local time (up to a week either way) and offset can carry it across New
  // Year, so that last year's change may come after this year's; two years
  // either side hold every change that can decide.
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
  // Back from cycle time to the instant's own; the neighbours are within
  // three years, so only the ends of the 64-bit range can fail to hold them.
  OffsetSpan span{offset, instant, instant};
  if (latest == INT64_MIN || __builtin_sub_overflow(instant, t - latest, &span.from)) {
    span.from = instant;
  }
  if (next == INT64_MAX || __builtin_add_overflow(instant, next - t, &span.until)) {
    span.until = instant;  // this one instant is still answered, just not cached
  }
  return span;
}

std::optional<TimeZone> TimeZone::fromData(std::string_view data) {
  ByteReader reader(data);
  char version;
  Counts counts;
  if (!readHeader(reader, &version, &counts)) return std::nullopt;
  if (version != 0 && version != '2' && version != '3' && version != '4') return std::nullopt;
  uint64_t timeSize = 4;
  if (version != 0) {
    // Skip the 32-bit data; the 64-bit copy after the second header covers
    // all of time.
    std::string_view skipped;
    if (!reader.take(dataSize(counts, 4), &skipped)) return std::nullopt;
    char secondVersion;
    if (!readHeader(reader, &secondVersion, &counts)) return std::nullopt;
    timeSize = 8;
  }
  if (counts.type == 0 || (counts.isUt != 0 && counts.isUt != counts.type) ||
      (counts.isStd != 0 && counts.isStd != counts.type)) {
    return std::nullopt;
  }
  std::string_view times, indices, types, skipped;
  if (!reader.take(counts.time * timeSize, &times) || !reader.take(counts.time, &indices) ||
      !reader.take(counts.type * 6, &types) ||
      !reader.take(dataSize(counts, timeSize) - counts.time * (timeSize + 1) - counts.type * 6,
                   &skipped)) {
    return std::nullopt;
  }

  std::vector<int32_t> typeOffsets(counts.type);
  for (size_t i = 0; i < counts.type; ++i) {
    const std::string_view type = types.substr(6 * i, 6);
    const auto offset = static_cast<int32_t>(bigEndian32(type));
    if (offset == INT32_MIN || static_cast<unsigned char>(type[5]) >= counts.chars) {
      return std::nullopt;
    }
    typeOffsets[i] = offset;
  }

  TimeZone zone;
  zone.initialOffset_ = typeOffsets[0];
  zone.transitions_.reserve(counts.time);
  zone.offsets_.reserve(counts.time);
  for (size_t i = 0; i < counts.time; ++i) {
    const std::string_view field = times.substr(i * timeSize, timeSize);
    const int64_t when = timeSize == 8 ? static_cast<int64_t>(bigEndian64(field))
                                       : static_cast<int32_t>(bigEndian32(field));
    const auto type = static_cast<unsigned char>(indices[i]);
    if (type >= counts.type || (!zone.transitions_.empty() && when <= zone.transitions_.back())) {
      return std::nullopt;
    }
    zone.transitions_.push_back(when);
    zone.offsets_.push_back(typeOffsets[type]);
  }

  // The footer is "\n" rule "\n". One that cannot be read is ignored and the
  // last transition stays in force, rather than losing the whole zone.
  const std::string_view footer = reader.rest();
  if (version != 0 && footer.size() > 2 && footer.front() == '\n' && footer.back() == '\n') {
    zone.rule_ = ZoneRule::parse(footer.substr(1, footer.size() - 2));
  }
  return zone;
}

int32_t TimeZone::offsetAt(int64_t t) const {
  if (t >= last_.from && t < last_.until) return last_.offset;
  const OffsetSpan span = spanAt(t);
  last_ = span;
  return span.offset;
}

OffsetSpan TimeZone::spanAt(int64_t t) const {
  if (transitions_.empty()) {
    return rule_ ? rule_->spanAt(t) : OffsetSpan{initialOffset_, INT64_MIN, INT64_MAX};
  }
  if (t < transitions_.front()) return OffsetSpan{initialOffset_, INT64_MIN, transitions_.front()};
  if (t >= transitions_.back()) {
    if (!rule_) return OffsetSpan{offsets_.back(), transitions_.back(), INT64_MAX};
    OffsetSpan span = rule_->spanAt(t);
    span.from = std::max(span.from, transitions_.back());
    return span;
  }
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  const auto index = static_cast<size_t>(after - transitions_.begin());
  return OffsetSpan{offsets_[index - 1], transitions_[index - 1], *after};
}

}  // namespace vornel
