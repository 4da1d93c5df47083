#include "table/date_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/zone_file.h"

namespace vornel {
namespace {

std::string dateOf(int64_t t, const TimeZone& zone = TimeZone()) {
  std::string out;
  appendDate(out, t, zone);
  return out;
}

TEST(DateTextTest, YearHasAtLeastFourDigits) {
  const std::pair<int64_t, std::string> cases[] = {
      {0, "1970-01-01"},
      {-1, "1969-12-31"},
      {1680739200, "2023-04-06"},
      {1680739199, "2023-04-05"},
      {951782400, "2000-02-29"},
      {-62135596800, "0001-01-01"},
      {-62135596801, "0000-12-31"},
      {-62167219201, "-0001-12-31"},
      {253402300799, "9999-12-31"},
      {253402300800, "10000-01-01"},
      {INT64_MAX, "292277026596-12-04"},
      {INT64_MIN, "-292277022657-01-27"},
  };
  for (const auto& [t, expected] : cases) EXPECT_EQ(dateOf(t), expected) << t;
}

TEST(DateTextTest, LocalOffsetMovesTheDay) {
  const auto east = TimeZone::fromData(testing::zoneFileV1({}, {}, {9 * 3600}));
  const auto west = TimeZone::fromData(testing::zoneFileV1({}, {}, {-5 * 3600}));
  ASSERT_TRUE(east && west);
  EXPECT_EQ(dateOf(1680737400, *east), "2023-04-06");  // 23:30 UTC
  EXPECT_EQ(dateOf(1680737400, *west), "2023-04-05");
  EXPECT_EQ(dateOf(1680739200, *west), "2023-04-05");  // midnight UTC
  // At the ends of time the offset may not overflow.
  EXPECT_EQ(dateOf(INT64_MAX, *east), "292277026596-12-05");
  EXPECT_EQ(dateOf(INT64_MIN, *west), "-292277022657-01-27");
}

}  // namespace
}  // namespace vornel
