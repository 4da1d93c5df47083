#include "table/date_text.h"

#include "base/decimal.h"
#include "zone/calendar.h"

namespace vornel {

void appendDate(std::string& out, int64_t t, const TimeZone& zone) {
  // Split before adding the offset, so that no instant can overflow.
  int64_t days = floorDivide(t, kSecondsPerDay);
  int64_t secondOfDay = t % kSecondsPerDay;
  if (secondOfDay < 0) secondOfDay += kSecondsPerDay;
  days += floorDivide(secondOfDay + zone.offsetAt(t), kSecondsPerDay);
  const CivilDate date = civilFromDays(days);

  appendDecimal(out, date.year, 4);
  out += '-';
  appendDecimal(out, int64_t{date.month}, 2);
  out += '-';
  appendDecimal(out, int64_t{date.day}, 2);
}

}  // namespace vornel
