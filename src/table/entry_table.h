#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/entry.h"
#include "base/error.h"
#include "base/output_stream.h"
#include "table/local_zone.h"
#include "table/time_zone.h"

namespace vornel {

// Gives the Git State cell of one entry: empty for an entry that is not a
// repository. An error ends the table before that entry's row.
using GitStateSource = std::function<Result<std::string>(const Entry&)>;

// The header line for a Name column nameWidth characters wide.
std::string headerLine(size_t nameWidth);

// Appends the row of entry, line feed included: its coloured mode text, its
// name as out shows it padded to nameWidth characters, size, date in zone
// and gitState. (Appending lets one buffer serve every row.)
void appendRowLine(std::string& line, const Entry& entry, const OutputStream& out, size_t nameWidth,
                   const TimeZone& zone, std::string_view gitState);

// Writes the header line and then one row per entry, in the order given,
// each line with its own write the moment it is formed. Dates are in zone,
// which is asked for only when the first date is formatted.
Status printEntryTable(const std::vector<Entry>& files, const OutputStream& out, LocalZone& zone,
                       const GitStateSource& gitState);

}  // namespace vornel
