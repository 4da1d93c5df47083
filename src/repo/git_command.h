#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "repo/git_context.h"

namespace vornel {

// Finds git on PATH from the directory `in` and runs it there as `git
// status --porcelain`, in git's environment, and gives the coloured summary
// of its output. Every text a failed query can give is worded here: no git
// found, or one refused; git's environment refused (GitContext); git not
// started ("fork/exec <path as found>: <reason>"), a step of reading its
// output ("pipe: <reason>" and the like), "exit status N" or "signal:
// <text>".
Result<std::string> runGitStatus(const GitContext& git, const FileDescriptor& in);

}  // namespace vornel
