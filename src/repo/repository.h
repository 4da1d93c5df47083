#pragma once

#include <string>

#include "base/entry.h"
#include "base/error.h"
#include "repo/git_context.h"

namespace vornel {

// The Git State cell of one entry of dir: empty unless the entry is a
// directory (by its own type) whose ".git" does not report non-existence;
// then the state that git reports there.
Result<std::string> gitStateCell(const std::string& dir, const Entry& entry, const GitContext& git);

// Runs git in the repository at path, which is entered for git alone: the
// working directory of this process never changes. Its errors carry their
// lead text ("Error changing to git repository directory:" or "Error
// running `git status` command:"), added here and nowhere else.
Result<std::string> getGitState(const std::string& path, const GitContext& git);

}  // namespace vornel
