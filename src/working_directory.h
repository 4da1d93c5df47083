#pragma once

#include <string>

#include "base/error.h"

namespace vornel {

// The absolute path of the working directory: pwd, the value of PWD
// (nullptr when unset), when it is absolute and names the same file as ".",
// so that the user's own spelling through symbolic links is kept; otherwise
// what getcwd reports.
Result<std::string> workingDirectory(const char* pwd);

}  // namespace vornel
