#include "table/date_text.h"

#include <algorithm>

#include "base/decimal.h"
#include "zone/calendar.h"

namespace vornel {
namespace {

// The seconds of t since midnight UTC, 0 to 86399: taken apart before an
// offset is added, so that no instant can overflow.
int64_t utcSecondOfDay(int64_t t) {
  const int64_t second = t % kSecondsPerDay;
  return second < 0 ? second + kSecondsPerDay : second;
}

void appendDateAtOffset(std::string& out, int64_t t, int32_t offset) {
  const int64_t days =
      floorDivide(t, kSecondsPerDay) + floorDivide(utcSecondOfDay(t) + offset, kSecondsPerDay);
  const CivilDate date = civilFromDays(days);
  appendDecimal(out, date.year, 4);
  out += '-';
  appendDecimal(out, int64_t{date.month}, 2);
  out += '-';
  appendDecimal(out, int64_t{date.day}, 2);
}

}  // namespace

void appendDate(std::string& out, int64_t t, const TimeZone& zone) {
  appendDateAtOffset(out, t, zone.offsetAt(t));
}

std::string_view DateTexts::dateOf(int64_t t) {
  if (from_ <= t && t < until_) return text_;
  const OffsetSpan span = zone_.spanAt(t);
  text_.clear();
  appendDateAtOffset(text_, t, span.offset);
  // The local day around t at this offset, within what the range of
  // instants holds.
  int64_t second = (utcSecondOfDay(t) + span.offset) % kSecondsPerDay;
  if (second < 0) second += kSecondsPerDay;
  int64_t dayStart;
  int64_t dayEnd;
  if (__builtin_sub_overflow(t, second, &dayStart)) dayStart = INT64_MIN;
  if (__builtin_add_overflow(t, kSecondsPerDay - second, &dayEnd)) dayEnd = INT64_MAX;
  from_ = std::max(dayStart, span.from);
  until_ = std::min(dayEnd, span.until);
  return text_;
}

}  // namespace vornel
