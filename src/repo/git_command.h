#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/git_state.h"
#include "repo/git_context.h"

namespace vornel {

// Finds git on PATH from the directory `in` and runs it there as `git
// status --porcelain`, in git's environment, and gives the state its output
// reports. The texts of a failed query are worded here: no git found, or
// one refused; git not started ("fork/exec <path as found>: <reason>"), a
// step of reading its output ("pipe: <reason>" and the like), "exit status
// N" or "signal: <text>". A failure GitContext carries (git's environment
// refused, the listed directory without a name) is worded where it arose
// (git_environment.cc, base/real_path.cc) and only passed on here.
Result<GitState> runGitStatus(const GitContext& git, const FileDescriptor& in);

}  // namespace vornel
