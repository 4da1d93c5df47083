#include "zone/time_zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "support/fixture.h"
#include "support/zone_file.h"
#include "zone/local_zone.h"

namespace vornel {
namespace {

using testing::compileFatZones;
using testing::slimZone;
using testing::TempDir;
using testing::utcInstant;
using testing::zoneFileV1;

constexpr int32_t kHour = 3600;

TEST(TimeZoneTest, FooterRuleAgreesWithExplicitTransitions) {
  TempDir directory;
  const std::string fatZones = compileFatZones(directory.path());
  // European, southern (daylight time across New Year), local change times
  // past 24:00, and west of UTC.
  for (const char* name : {"North", "South", "Late", "Minus"}) {
    SCOPED_TRACE(name);
    // The slim file stops at the first change and leaves every later instant
    // to its footer; the fat one lists each change up to 2037.
    const auto slim = readZoneFile(slimZone(name));
    const auto fat = readZoneFile(fatZones + "/" + name);
    ASSERT_TRUE(slim && fat);
    int mismatches = 0;
    for (int64_t t = utcInstant(2021, 1, 1, 0, 0); t < utcInstant(2037, 12, 1, 0, 0); t += 1800) {
      const int32_t fromRule = slim->offsetAt(t), fromTransitions = fat->offsetAt(t);
      if (fromRule != fromTransitions && ++mismatches <= 3) {
        ADD_FAILURE() << "at " << t << ": " << fromRule << " != " << fromTransitions;
      }
    }
  }
}

TEST(TimeZoneTest, FooterGovernsAfterTheLastTransitionOnly) {
  const auto zone = readZoneFile(slimZone("North"));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->offsetAt(utcInstant(2020, 7, 1, 0, 0)), 2 * kHour);  // the only transition
  // Without the footer these would stay at the last transition's +2.
  EXPECT_EQ(zone->offsetAt(utcInstant(2030, 1, 15, 0, 0)), 1 * kHour);
  EXPECT_EQ(zone->offsetAt(utcInstant(2300, 7, 1, 0, 0)), 2 * kHour);
  EXPECT_EQ(zone->offsetAt(utcInstant(2300, 12, 1, 0, 0)), 1 * kHour);
}

TEST(TimeZoneTest, ReadsVersionOneData) {
  const auto zone = TimeZone::fromData(zoneFileV1({-100, 1000000000}, {1, 2}, {0, 3600, -7200}));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->offsetAt(INT64_MIN), 0);  // type 0 before the first transition
  EXPECT_EQ(zone->offsetAt(-101), 0);
  EXPECT_EQ(zone->offsetAt(-100), 3600);
  EXPECT_EQ(zone->offsetAt(999999999), 3600);
  EXPECT_EQ(zone->offsetAt(1000000000), -7200);
  EXPECT_EQ(zone->offsetAt(INT64_MAX), -7200);
}

TEST(TimeZoneTest, ZoneWithoutTransitionsFollowsItsFooterEverywhere) {
  const auto zone = readZoneFile(slimZone("Fixed"));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->offsetAt(INT64_MIN), 9 * kHour);
  EXPECT_EQ(zone->offsetAt(0), 9 * kHour);
  EXPECT_EQ(zone->offsetAt(INT64_MAX), 9 * kHour);
}

TEST(TimeZoneTest, RefusesMalformedData) {
  const std::string good = zoneFileV1({100, 200}, {1, 0}, {0, 3600});
  ASSERT_TRUE(TimeZone::fromData(good));
  const auto patched = [&](size_t at, const std::string& bytes) {
    std::string data = good;
    data.replace(at, bytes.size(), bytes);
    return data;
  };
  // Offsets into the version 1 layout above: counts at 20, times at 44,
  // type indices at 52, types at 54 (six bytes each).
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"wrong magic", patched(0, "TZyf")},
      {"unknown version", patched(4, "5")},
      {"no types", patched(36, std::string("\0\0\0\0", 4))},
      {"counts far beyond the data", patched(32, "\xff\xff\xff\xff")},
      {"transition type out of range", patched(52, "\x02")},
      {"transitions out of order", patched(44, std::string("\0\0\0\xff", 4))},
      {"abbreviation past the end", patched(59, "\x04")},
      {"offset of -2^31", patched(54, std::string("\x80\0\0\0", 4))},
      {"isutcnt neither 0 nor typecnt", patched(20, std::string("\0\0\0\x01", 4))},
  };
  for (const auto& [what, data] : cases) EXPECT_FALSE(TimeZone::fromData(data)) << what;
  // Every cut short of the end.
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(TimeZone::fromData(good.substr(0, length))) << length;
  }
}

TEST(TimeZoneTest, TruncatedVersionThreeFileIsRefusedUpToItsFooter) {
  const std::string path = slimZone("Minus");
  std::string data;
  {
    const auto zone = readZoneFile(path);
    ASSERT_TRUE(zone);
    std::ifstream file(path, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const size_t footer = data.rfind('\n', data.size() - 2);
  for (size_t length = 0; length < footer; ++length) {
    EXPECT_FALSE(TimeZone::fromData(data.substr(0, length))) << length;
  }
}

}  // namespace
}  // namespace vornel
