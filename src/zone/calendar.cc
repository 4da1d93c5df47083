/*
 * Converts between calendar dates and day numbers in which 1970-01-01 is 0, and answers leap year
 * and month length questions.
 */
#include "zone/calendar.h"

namespace vornel {

// Day arithmetic after the well-known era method: a 400-year era is exactly
// 146097 days, and counting years from March puts the leap day last.
int64_t daysFromCivil(int64_t year, int month, int day) {
  // January and February belong to the year that began the March before: 1970-01-01 has year 1969,
  // era 4, yearOfEra 369 and dayOfYear 306, so 584388 + 135080 - 719468 = 0.
  year -= month <= 2;
  const int64_t era = floorDivide(year, 400);
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = floorDivide(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  // The corrections take out leap days before dividing: on an era's last day, 146096, (146096 -
  // 100 + 4 - 1) / 365 is 399, where plain division would give 400.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return CivilDate{yearOfEra + era * 400 + (month <= 2), month, day};
}

bool isLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1..12, as it indexes the table unchecked.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace vornel
