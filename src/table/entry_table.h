#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../entry.h"
#include "../error.h"
#include "../output.h"

namespace vornel {

// Gives the Git State cell of one entry of dir: empty for an entry that is
// not a repository. An error ends the table before that entry's row.
using GitStateSource = std::function<Result<std::string>(const std::string& dir, const Entry&)>;

// Writes the header line and then one row per entry, in the order given,
// each line with its own write the moment it is formed.
Status printEntryTable(const std::string& dir, const std::vector<Entry>& files, const Output& out,
                       const GitStateSource& gitState);

}  // namespace vornel
