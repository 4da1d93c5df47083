#pragma once

#include <string>
#include <string_view>

#include "base/entry.h"
#include "base/output_stream.h"
#include "zone/time_zone.h"

namespace vornel {

// The header line for a Name column nameWidth characters wide.
std::string headerLine(size_t nameWidth);

// Appends the row of entry, line feed included: its coloured mode text, its
// name as out shows it padded to nameWidth characters, size, date in zone
// and gitState. (Appending lets one buffer serve every row.)
void appendRowLine(std::string& line, const Entry& entry, const OutputStream& out, size_t nameWidth,
                   const TimeZone& zone, std::string_view gitState);

}  // namespace vornel
