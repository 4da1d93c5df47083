#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "repo/find_git.h"

namespace vornel {

// Runs the git found, by its real path, as `git status --porcelain` with the directory
// `in` as its working directory and `environment` (NAME=VALUE entries
// ending in a null pointer, see git_context.h), and gives the coloured
// summary of its output; an ending other than exit code 0 is an error
// ("exit status N", "signal: <text>").
Result<std::string> runGitStatus(const FoundGit& git, const FileDescriptor& in,
                                 const char* const* environment);

}  // namespace vornel
