/*
 * Turns the value of TZ into a TimeZone by choosing which zone files to try. localZone keeps the
 * first result in a static, so later changes to TZ have no effect on it.
 */
#include "local_zone.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vornel {

TimeZone loadLocalZone(const char* tz) {
  if (tz == nullptr) return TimeZone::fromFile("/etc/localtime").value_or(TimeZone());
  std::string_view name(tz);
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  if (name.empty() || name == "UTC") return TimeZone();
  if (name[0] == '/') return TimeZone::fromFile(std::string(name)).value_or(TimeZone());

  static constexpr std::array<std::string_view, 3> kDirectories{
      "/usr/share/zoneinfo/", "/usr/share/lib/zoneinfo/", "/usr/lib/locale/TZ/"};
  for (std::string_view directory : kDirectories) {
    // The first directory that yields a zone wins; a failed load only moves the search on.
    if (auto zone = TimeZone::fromFile(std::string(directory) + std::string(name))) return *zone;
  }
  return TimeZone();
}

const TimeZone& localZone() {
  static const TimeZone zone = loadLocalZone(std::getenv("TZ"));
  return zone;
}

}  // namespace vornel
