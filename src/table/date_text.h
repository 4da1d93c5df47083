#pragma once

#include <cstdint>
#include <string>

#include "zone/time_zone.h"

namespace vornel {

// Appends the calendar date of instant t in zone as YYYY-MM-DD, the year in
// at least four digits.
void appendDate(std::string& out, int64_t t, const TimeZone& zone);

}  // namespace vornel
