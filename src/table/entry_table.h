#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/entry.h"
#include "base/error.h"
#include "base/output.h"
#include "table/local_zone.h"

namespace vornel {

// Gives the Git State cell of one entry: empty for an entry that is not a
// repository. An error ends the table before that entry's row.
using GitStateSource = std::function<Result<std::string>(const Entry&)>;

// Writes the header line and then one row per entry, in the order given,
// each line with its own write the moment it is formed. Dates are in zone,
// which is asked for only when the first date is formatted.
Status printEntryTable(const std::vector<Entry>& files, const Output& out, LocalZone& zone,
                       const GitStateSource& gitState);

}  // namespace vornel
