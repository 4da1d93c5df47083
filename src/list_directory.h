#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "base/output_stream.h"

namespace vornel {

// What a listing takes from this process's environment, read where the run
// starts. Each value is nullptr when its variable is unset.
struct ListingEnvironment {
  const char* path;                    // PATH: where git is looked for
  const char* tz;                      // TZ: the zone of the dates
  std::vector<std::string> inherited;  // every entry, for git's own
};

// Lists dir on out: opens it and reads all its entries, then writes the
// header line and, entry by entry in the order read, works out the entry's
// Git State and writes its row, each line the moment it is formed. An error
// is the step that failed, with its lead text; the lines written before it
// stay.
Status listDirectory(const std::string& dir, const OutputStream& out,
                     const ListingEnvironment& environment);

}  // namespace vornel
