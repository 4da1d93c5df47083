#include "zone/zone_rule.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/fixture.h"

namespace vornel {
namespace {

using testing::utcInstant;

constexpr int32_t kHour = 3600;

TEST(ZoneRuleTest, ParsesRuleTexts) {
  struct Case {
    const char* text;
    int64_t at;
    int32_t offset;
  };
  const int64_t january = utcInstant(2030, 1, 15, 12, 0);
  const int64_t july = utcInstant(2030, 7, 15, 12, 0);
  const Case cases[] = {
      {"JST-9", july, 9 * kHour},
      {"<+0330>-3:30", january, 3 * kHour + 1800},
      {"<-02>2", january, -2 * kHour},
      {"EST5,M3.2.0,M11.1.0", july, -5 * kHour},  // no daylight name: no daylight time
      // Without dates daylight time follows the 2007 United States rules.
      {"EST5EDT", january, -5 * kHour},
      {"EST5EDT", july, -4 * kHour},
      {"EST5EDT", utcInstant(2030, 3, 10, 6, 59), -5 * kHour},
      {"EST5EDT", utcInstant(2030, 3, 10, 7, 0), -4 * kHour},
      {"EST5EDT,M3.2.0,M11.1.0", utcInstant(2030, 11, 3, 5, 59), -4 * kHour},
      {"EST5EDT,M3.2.0,M11.1.0", utcInstant(2030, 11, 3, 6, 0), -5 * kHour},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", january, 11 * kHour},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", july, 10 * kHour},
      // Daylight time spanning New Year ends on the first Sunday of April
      // 2030, the 7th, at 03:00 daylight time, 16:00 UTC the day before.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utcInstant(2030, 4, 6, 15, 59) + 59, 11 * kHour},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utcInstant(2030, 4, 6, 16, 0), 10 * kHour},
      // Far from 1970, where the rule is worked out 400-year cycles away.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", utcInstant(2430, 4, 6, 16, 0) - 1, 11 * kHour},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utcInstant(1570, 3, 29, 1, 0), 2 * kHour},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utcInstant(1570, 3, 29, 1, 0) - 1, 1 * kHour},
      // Daylight time all year, written as a change at the very end of the year.
      {"EST5EDT4,0/0,J365/25", utcInstant(2030, 1, 1, 5, 0), -4 * kHour},
      {"EST5EDT4,0/0,J365/25", utcInstant(2030, 12, 31, 23, 0), -4 * kHour},
      // Julian day 60 is 1 March even in a leap year; zero-based 59 is 29 February.
      {"XST0XDT,J60/0,J300", utcInstant(2032, 2, 29, 23, 0), 0},
      {"XST0XDT,J60/0,J300", utcInstant(2032, 3, 1, 0, 0), kHour},
      {"XST0XDT,59/0,J300", utcInstant(2032, 2, 29, 0, 0), kHour},
  };
  for (const Case& c : cases) {
    const std::optional<ZoneRule> rule = ZoneRule::parse(c.text);
    ASSERT_TRUE(rule) << c.text;
    EXPECT_EQ(rule->offsetAt(c.at), c.offset) << c.text << " at " << c.at;
  }
}

TEST(ZoneRuleTest, RefusesMalformedRuleTexts) {
  const char* const cases[] = {
      "",
      "AB0",
      "EST",
      "<EST5",
      "EST+",
      "EST169",
      "EST5:60",
      "EST5EDT,M3",
      "EST5EDT,M13.1.0,M11.1.0",
      "EST5EDT,M3.6.0,M11.1.0",
      "EST5EDT,M3.2.7,M11.1.0",
      "EST5EDT,M3.2.0",
      "EST5EDT,J0,J300",
      "EST5EDT,366,J300",
      "EST5EDT,M3.2.0,M11.1.0x",
      "EST5EDT;M3.2.0,M11.1.0",
      "EST5EDT,M3.2.0/,M11.1.0",
  };
  for (const char* text : cases) EXPECT_FALSE(ZoneRule::parse(text)) << text;
}

TEST(ZoneRuleTest, AnyInstantHasAnOffset) {
  const auto rule = ZoneRule::parse("AEST-10AEDT,M10.1.0,M4.1.0/3");
  ASSERT_TRUE(rule);
  for (int64_t t : {INT64_MIN, INT64_MIN + 1, int64_t{-1}, int64_t{0}, INT64_MAX - 1, INT64_MAX}) {
    const int32_t offset = rule->offsetAt(t);
    EXPECT_TRUE(offset == 10 * kHour || offset == 11 * kHour) << t;
  }
}

}  // namespace
}  // namespace vornel
