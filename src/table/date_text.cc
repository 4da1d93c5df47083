#include "table/date_text.h"

#include "base/decimal.h"
#include "table/calendar.h"

namespace vornel {

void appendDate(std::string& out, int64_t t, const TimeZone& zone) {
  // Split before adding the offset, so that no instant can overflow.
  int64_t days = floorDivide(t, kSecondsPerDay);
  int64_t secondOfDay = t % kSecondsPerDay;
  if (secondOfDay < 0) secondOfDay += kSecondsPerDay;
  days += floorDivide(secondOfDay + zone.offsetAt(t), kSecondsPerDay);
  const CivilDate date = civilFromDays(days);

  if (date.year >= 0 && date.year <= 9999) {
    // Every file date anyone will see: ten characters, no number formatting.
    const auto digit = [](int64_t value) { return static_cast<char>('0' + value % 10); };
    const char text[10] = {digit(date.year / 1000),
                           digit(date.year / 100),
                           digit(date.year / 10),
                           digit(date.year),
                           '-',
                           digit(date.month / 10),
                           digit(date.month),
                           '-',
                           digit(date.day / 10),
                           digit(date.day)};
    out.append(text, sizeof text);
    return;
  }
  if (date.year < 0) out += '-';
  // The magnitude of the most negative year still fits once unsigned.
  const uint64_t year =
      date.year < 0 ? 0 - static_cast<uint64_t>(date.year) : static_cast<uint64_t>(date.year);
  appendDecimal(out, year, 4);
  out += '-';
  appendDecimal(out, static_cast<uint64_t>(date.month), 2);
  out += '-';
  appendDecimal(out, static_cast<uint64_t>(date.day), 2);
}

}  // namespace vornel
