#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// Runs the git at `program` as `git status --porcelain` with the directory
// `in` as its working directory and `environment` (NAME=VALUE entries
// ending in a null pointer, see git_context.h), and gives the coloured
// summary of its output; an ending other than exit code 0 is an error
// ("exit status N", "signal: <text>").
Result<std::string> runGitStatus(const std::string& program, const FileDescriptor& in,
                                 const char* const* environment);

}  // namespace vornel
