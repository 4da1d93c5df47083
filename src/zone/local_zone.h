#pragma once

#include <optional>
#include <string>

#include "zone/time_zone.h"

namespace vornel {

// The zone the compiled zone file at path describes, or nothing when it
// cannot be read or is not one. Only a regular file is read, and without
// waiting: a named pipe, a terminal or a device names no zone.
std::optional<TimeZone> readZoneFile(const std::string& path);

// The zone that tz, the value of TZ (nullptr when unset), names:
// unset: /etc/localtime; empty: UTC; otherwise, after one leading ":" is
// dropped, a path beginning with "/" is a zone file, "UTC" is UTC, and any
// other name is looked up under the system's zone directories. A zone that
// cannot be loaded is UTC. Values that only describe a rule, such as
// "JST-9", name no file and so mean UTC.
TimeZone loadLocalZone(const char* tz);

// The zone dates are shown in, settled when it is first asked for: a run
// that formats no date never reads a zone file.
class LocalZone {
 public:
  // tz as for loadLocalZone.
  explicit LocalZone(const char* tz) : tz_(tz == nullptr ? std::nullopt : std::optional(tz)) {}
  const TimeZone& get();

 private:
  std::optional<std::string> tz_;
  std::optional<TimeZone> zone_;
};

}  // namespace vornel
