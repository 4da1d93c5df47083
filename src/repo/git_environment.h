#pragma once

#include <string>
#include <vector>

#include "base/error.h"

namespace vornel {

// The environment git runs in: the one given, `inherited` (entries of the
// form NAME=VALUE), with what a listed repository could make git run
// switched off, since its config and hooks are whatever the folder held:
//   - core.fsmonitor empty: no file-system monitor command;
//   - core.hooksPath=/dev/null: no hooks;
//   - GIT_OPTIONAL_LOCKS=0: git status never rewrites the repository's index
//     (no index-change hook, and no index.lock in the user's way).
// The two settings go through git's one-call config variables
// (GIT_CONFIG_COUNT, from git 2.31) and through GIT_CONFIG_PARAMETERS (what
// `git -c` hands down, read by every git), each time after the entries the
// user already set there, which keep working.
//
// Error: "bogus count in GIT_CONFIG_COUNT" when the user's count is not a
// decimal number; git itself would refuse such a count, and where it would
// not, ours could not be added behind the user's.
Result<std::vector<std::string>> gitEnvironment(const std::vector<std::string>& inherited);

}  // namespace vornel
