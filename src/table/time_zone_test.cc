/*
 * Checks the zone reader from two sides: hand-built version 1 bytes pin exact boundaries and
 * refusals, while files compiled by zic exercise the footer rule. Comparing a slim file with a fat
 * one sets two look-up paths against each other, the rule in one and the transition list in the
 * other. Tests that need slim files ask zicMakesSlimFiles first and skip when it says no.
 */
#include "table/time_zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "support/fixture.h"
#include "support/zone_file.h"
#include "table/local_zone.h"

namespace vornel {
namespace {

using testing::compileZone;
using testing::TempDir;
using testing::utcInstant;
using testing::writeFile;
using testing::zicMakesSlimFiles;
using testing::zoneFileV1;

constexpr int32_t kHour = 3600;

// Daylight time rules in the shapes real zones use, written as zic input.
struct RuleSet {
  const char* zone;
  const char* text;
};
// Tests below pick entries 0 and 3 by index, so the order matters.
const RuleSet kRuleSets[] = {
    // Changes at 01:00 UTC, as in the European Union.
    {"Test/North",
     "Rule N 2020 max - Mar lastSun 1:00u 1:00 S\n"
     "Rule N 2020 max - Oct lastSun 1:00u 0 -\n"
     "Zone Test/North 1:00 N CE%sT\n"},
    // Southern hemisphere: daylight time spans New Year.
    {"Test/South",
     "Rule S 2020 max - Oct Sun>=1 2:00s 1:00 D\n"
     "Rule S 2020 max - Apr Sun>=1 2:00s 0 S\n"
     "Zone Test/South 10:00 S AE%sT\n"},
    // Local change times past 24:00 and below 00:00 (version 3 footers).
    {"Test/Late",
     "Rule L 2020 max - Mar Sat>=22 24:00 1:00 D\n"
     "Rule L 2020 max - Oct Sun>=22 25:00 0 S\n"
     "Zone Test/Late -3:00 L L%sT\n"},
    {"Test/Minus",
     "Rule M 2020 max - Mar lastSun 1:00u 1:00 D\n"
     "Rule M 2020 max - Oct lastSun 1:00u 0 S\n"
     "Zone Test/Minus -2:00 M M%sT\n"},
};

TEST(TimeZoneTest, FooterRuleAgreesWithExplicitTransitions) {
  if (!zicMakesSlimFiles()) GTEST_SKIP() << "this zic cannot make slim zone files";
  TempDir directory;
  for (const RuleSet& rules : kRuleSets) {
    SCOPED_TRACE(rules.zone);
    // The slim file stops at the first change and leaves every later instant
    // to its footer; the fat one lists each change up to 2037.
    const auto slim = readZoneFile(compileZone(directory.path(), rules.text, rules.zone, true));
    const auto fat = readZoneFile(compileZone(directory.path(), rules.text, rules.zone, false));
    ASSERT_TRUE(slim && fat);
    std::vector<int64_t> instants;
    // The changes fall on whole hours UTC, so half-hour steps land on the very instant of each
    // change as well as on both sides of it.
    for (int64_t t = utcInstant(2021, 1, 1, 0, 0); t < utcInstant(2037, 12, 1, 0, 0); t += 1800) {
      instants.push_back(t);
    }
    int mismatches = 0;
    for (int64_t t : instants) {
      const int32_t fromRule = slim->offsetAt(t), fromTransitions = fat->offsetAt(t);
      // Reports at most three mismatches for each rule set, as one wrong change could otherwise
      // fail thousands of instants.
      if (fromRule != fromTransitions && ++mismatches <= 3) {
        ADD_FAILURE() << "at " << t << ": " << fromRule << " != " << fromTransitions;
      }
    }
  }
}

TEST(TimeZoneTest, FooterGovernsAfterTheLastTransitionOnly) {
  if (!zicMakesSlimFiles()) GTEST_SKIP() << "this zic cannot make slim zone files";
  TempDir directory;
  const auto zone = readZoneFile(
      compileZone(directory.path(), kRuleSets[0].text, kRuleSets[0].zone, /*slim=*/true));
  ASSERT_TRUE(zone);
  // The rule bounds this answer at the change of 25 October 2020, so the span cached here cannot
  // answer the later look-ups.
  EXPECT_EQ(zone->offsetAt(utcInstant(2020, 7, 1, 0, 0)), 2 * kHour);  // the only transition
  // Without the footer these would stay at the last transition's +2.
  EXPECT_EQ(zone->offsetAt(utcInstant(2030, 1, 15, 0, 0)), 1 * kHour);
  // Far beyond any listed transition, the answer can only come from the rule.
  EXPECT_EQ(zone->offsetAt(utcInstant(2300, 7, 1, 0, 0)), 2 * kHour);
  EXPECT_EQ(zone->offsetAt(utcInstant(2300, 12, 1, 0, 0)), 1 * kHour);
}

TEST(TimeZoneTest, ReadsVersionOneData) {
  // The negative time checks sign extension: read as unsigned, -100 would become 4294967196, and
  // 1000000000 after it would be refused as out of order.
  const auto zone = TimeZone::fromData(zoneFileV1({-100, 1000000000}, {1, 2}, {0, 3600, -7200}));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->offsetAt(INT64_MIN), 0);  // type 0 before the first transition
  EXPECT_EQ(zone->offsetAt(-101), 0);
  // A transition's own instant already has the new offset, while the second before it keeps the
  // old one.
  EXPECT_EQ(zone->offsetAt(-100), 3600);
  EXPECT_EQ(zone->offsetAt(999999999), 3600);
  EXPECT_EQ(zone->offsetAt(1000000000), -7200);
  // A span's end is exclusive, so INT64_MAX misses the cached span and is looked up afresh, with
  // the same result.
  EXPECT_EQ(zone->offsetAt(INT64_MAX), -7200);
}

TEST(TimeZoneTest, ZoneWithoutTransitionsFollowsItsFooterEverywhere) {
  if (!zicMakesSlimFiles()) GTEST_SKIP() << "this zic cannot make slim zone files";
  TempDir directory;
  // The rule for such a zone reads "JST-9". Its sign counts what is added to local time to reach
  // UTC, so parse negates it to get +9 hours.
  const auto zone = readZoneFile(
      compileZone(directory.path(), "Zone Test/Fixed 9:00 - JST\n", "Test/Fixed", true));
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->offsetAt(INT64_MIN), 9 * kHour);
  EXPECT_EQ(zone->offsetAt(0), 9 * kHour);
  EXPECT_EQ(zone->offsetAt(INT64_MAX), 9 * kHour);
}

TEST(TimeZoneTest, RefusesMalformedData) {
  const std::string good = zoneFileV1({100, 200}, {1, 0}, {0, 3600});
  ASSERT_TRUE(TimeZone::fromData(good));
  // Overwrites bytes in place, so the length stays the same and a refusal comes from the changed
  // field alone.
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
  // The out-of-order case turns the first time from 100 into 255, above the second, 200. The huge
  // count asks for 4294967295 * 4 bytes, which a 64-bit product holds without wrapping, so the
  // reader sees that the data is too short.
  for (const auto& [what, data] : cases) EXPECT_FALSE(TimeZone::fromData(data)) << what;
  // Every cut short of the end.
  for (size_t length = 0; length < good.size(); ++length) {
    // Version 1 data has no footer that could be lost harmlessly: every block must be there in
    // full, down to the last byte.
    EXPECT_FALSE(TimeZone::fromData(good.substr(0, length))) << length;
  }
}

TEST(TimeZoneTest, TruncatedVersionThreeFileIsRefusedUpToItsFooter) {
  if (!zicMakesSlimFiles()) GTEST_SKIP() << "this zic cannot make slim zone files";
  TempDir directory;
  // Test/Minus starts daylight time at 01:00 UTC, which is -1:00 local time on that Sunday, a time
  // of day that needs a version 3 footer.
  const std::string path =
      compileZone(directory.path(), kRuleSets[3].text, kRuleSets[3].zone, /*slim=*/true);
  std::string data;
  {
    const auto zone = readZoneFile(path);
    ASSERT_TRUE(zone);
    std::ifstream file(path, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // Starting at size - 2 steps over the closing newline, so the search finds the one that opens
  // the footer.
  const size_t footer = data.rfind('\n', data.size() - 2);
  // Stops at the footer because a cut from there on leaves the binary data whole, and fromData
  // then keeps the zone without a rule.
  for (size_t length = 0; length < footer; ++length) {
    EXPECT_FALSE(TimeZone::fromData(data.substr(0, length))) << length;
  }
}

}  // namespace
}  // namespace vornel
