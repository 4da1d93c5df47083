#include "zone/local_zone.h"

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/zone_file.h"

namespace vornel {
namespace {

using testing::slimZone;
using testing::TempDir;
using testing::utcInstant;
using testing::writeFile;

constexpr int32_t kHour = 3600;

TEST(LocalZoneTest, FollowsTheTzVariable) {
  TempDir directory;
  const std::string compiled = slimZone("Fixed");
  writeFile(directory / "garbage", "not a zone file");
  const int64_t july = utcInstant(2023, 7, 1, 12, 0);
  const std::pair<std::string, int32_t> cases[] = {
      {"", 0},
      {"UTC", 0},
      {":UTC", 0},
      {":", 0},
      {"Asia/Tokyo", 9 * kHour},
      {":Asia/Tokyo", 9 * kHour},
      {"America/New_York", -4 * kHour},
      {"/usr/share/zoneinfo/Asia/Tokyo", 9 * kHour},
      {compiled, 9 * kHour},
      {":" + compiled, 9 * kHour},
      // A rule text names no file: UTC, whatever the C library would make of it.
      {"JST-9", 0},
      {"EST5EDT4,M3.2.0,M11.1.0", 0},
      // Zones that cannot be loaded: UTC, silently.
      {"Nowhere/Zone", 0},
      {"Asia", 0},
      {directory / "garbage", 0},
      {directory / "missing", 0},
  };
  for (const auto& [tz, offset] : cases) {
    EXPECT_EQ(loadLocalZone(tz.c_str()).offsetAt(july), offset) << tz;
  }
}

}  // namespace
}  // namespace vornel
