#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// Runs `git status --porcelain` with the directory `in` as its working
// directory, in the environment `inherited` with what git_environment.h adds,
// and gives the coloured summary of its output; an ending other than exit
// code 0 is an error ("exit status N", "signal: <text>").
Result<std::string> runGitStatus(const std::string& program, const FileDescriptor& in,
                                 const std::vector<std::string>& inherited);

}  // namespace vornel
