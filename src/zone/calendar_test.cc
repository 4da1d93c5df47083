/*
 * Checks the conversions between day counts and civil dates against each other over two million
 * consecutive days around 1970, and against one known date.
 */
#include "zone/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vornel {
namespace {

TEST(CalendarTest, DaysAndDatesRoundTrip) {
  // A round trip alone would accept two conversions shifted alike, so one value is fixed: 10957
  // days to 2000-01-01, plus 31 and 29.
  EXPECT_EQ(daysFromCivil(2000, 3, 1), 11017);
  CivilDate previous = civilFromDays(-1000001);
  for (int64_t days = -1000000; days <= 1000000; ++days) {
    const CivilDate date = civilFromDays(days);
    ASSERT_EQ(daysFromCivil(date.year, date.month, date.day), days);
    // Each day follows the one before it.
    const bool nextDay =
        date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    const bool nextMonth =
        date.day == 1 && previous.day == daysInMonth(previous.year, previous.month) &&
        (date.month == previous.month + 1 ||
         (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
    ASSERT_TRUE(nextDay || nextMonth) << days;
    previous = date;
  }
}

}  // namespace
}  // namespace vornel
