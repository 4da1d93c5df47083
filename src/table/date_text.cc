#include "table/date_text.h"

#include <algorithm>

#include "base/decimal.h"
#include "zone/calendar.h"

namespace vornel {
namespace {

// The local day of t at an offset (days since 1970-01-01) and the second
// of that day, 0 to 86399. t is taken apart into its UTC day and second
// before the offset is added, so that no instant can overflow.
struct LocalDay {
  int64_t day;
  int64_t second;
};

LocalDay localDayOf(int64_t t, int32_t offset) {
  int64_t second = t % kSecondsPerDay;
  if (second < 0) second += kSecondsPerDay;
  const int64_t shifted = second + offset;
  const int64_t carry = floorDivide(shifted, kSecondsPerDay);
  return {floorDivide(t, kSecondsPerDay) + carry, shifted - carry * kSecondsPerDay};
}

void appendDateOfDay(std::string& out, int64_t day) {
  const CivilDate date = civilFromDays(day);
  appendDecimal(out, date.year, 4);
  out += '-';
  appendDecimal(out, int64_t{date.month}, 2);
  out += '-';
  appendDecimal(out, int64_t{date.day}, 2);
}

}  // namespace

std::string_view DateTexts::dateOf(int64_t t) {
  if (from_ <= t && t < until_) return text_;
  const OffsetSpan span = zone_.spanAt(t);
  const LocalDay local = localDayOf(t, span.offset);
  text_.clear();
  appendDateOfDay(text_, local.day);
  // The local day around t at this offset, within what the range of
  // instants holds.
  const int64_t second = local.second;
  int64_t dayStart;
  int64_t dayEnd;
  if (__builtin_sub_overflow(t, second, &dayStart)) dayStart = INT64_MIN;
  if (__builtin_add_overflow(t, kSecondsPerDay - second, &dayEnd)) dayEnd = INT64_MAX;
  from_ = std::max(dayStart, span.from);
  until_ = std::min(dayEnd, span.until);
  return text_;
}

}  // namespace vornel
