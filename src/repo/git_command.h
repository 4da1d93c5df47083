#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// Runs `git status --porcelain` with the directory `in` as its working
// directory and `environment` (NAME=VALUE entries, see git_environment.h)
// as its environment, and gives the coloured summary of its output; an
// ending other than exit code 0 is an error ("exit status N", "signal:
// <text>").
Result<std::string> runGitStatus(const std::string& program, const FileDescriptor& in,
                                 const std::vector<std::string>& environment);

}  // namespace vornel
