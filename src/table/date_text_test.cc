#include "table/date_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "support/fixture.h"
#include "support/zone_file.h"
#include "zone/local_zone.h"

namespace vornel {
namespace {

// The date of t alone, from texts that hold no earlier one.
std::string dateOf(int64_t t, const TimeZone& zone = TimeZone()) {
  return std::string(DateTexts(zone).dateOf(t));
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

// A date kept for the instants of one local day at one offset must be the
// date of each: around every change of offset, at local midnights, with
// changes at local midnight itself (Late), walking forwards and backwards.
TEST(DateTextTest, KeptDatesAreEachInstantsDate) {
  // Slim files leave all but the first change to their footer rule; fat
  // ones list every change up to 2037.
  const testing::TempDir directory;
  const std::string fat = testing::compileFatZones(directory.path());
  std::vector<std::pair<std::string, TimeZone>> zones;
  for (const std::string name : {"North", "South", "Late", "Minus", "History", "Fixed"}) {
    for (const std::string& path : {testing::slimZone(name), fat + "/" + name}) {
      const std::optional<TimeZone> zone = readZoneFile(path);
      ASSERT_TRUE(zone) << path;
      zones.emplace_back(path, *zone);
    }
  }
  // Every quarter of an hour over two years, then back, then in long
  // strides that land anywhere.
  const int64_t start = testing::utcInstant(2020, 12, 20, 0, 0);
  const int64_t end = testing::utcInstant(2022, 12, 20, 0, 0);
  for (const auto& named : zones) {
    SCOPED_TRACE(named.first);
    const TimeZone& zone = named.second;
    DateTexts dates(zone);
    const auto check = [&](int64_t t) { ASSERT_EQ(dates.dateOf(t), dateOf(t, zone)) << t; };
    for (int64_t t = start; t < end; t += 900) check(t);
    for (int64_t t = end; t >= start; t -= 900) check(t);
    for (int64_t t = start; t < end; t += 86400 * 7 + 3599) check(t);
    for (const int64_t t : {INT64_MIN, INT64_MIN + 1, int64_t{0}, INT64_MAX - 1, INT64_MAX})
      check(t);
  }
}

}  // namespace
}  // namespace vornel
