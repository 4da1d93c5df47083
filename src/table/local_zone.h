#pragma once

#include "time_zone.h"

namespace vornel {

// The zone that tz, the value of TZ (nullptr when unset), names:
// unset: /etc/localtime; empty: UTC; otherwise, after one leading ":" is
// dropped, a path beginning with "/" is a zone file, "UTC" is UTC, and any
// other name is looked up under the system's zone directories. A zone that
// cannot be loaded is UTC. Values that only describe a rule, such as
// "JST-9", name no file and so mean UTC.
TimeZone loadLocalZone(const char* tz);

// The zone dates are shown in, settled from the environment on first use.
const TimeZone& localZone();

}  // namespace vornel
