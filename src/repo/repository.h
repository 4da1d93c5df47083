#pragma once

#include <string>

#include "base/entry.h"
#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/git_state.h"
#include "repo/git_context.h"

namespace vornel {

// The Git State of one entry of the listed directory, held open as
// `listed` and named `dir` as given: kNone unless the entry is a directory
// (by its own type) whose ".git" does not report non-existence; then the
// state that git reports there. The entry is reached through `listed`, so
// the cell describes the same directory as the row even when `dir` no
// longer names it (renamed, or reached through "..") or would be too long.
//
// The repository is entered for git alone: the working directory of this
// process never changes. Its errors carry their lead text ("Error changing
// to git repository directory:" or "Error running `git status` command:"),
// added here and nowhere else, and name the repository by `dir` and the
// entry's name, joined and cleaned.
Result<GitState> gitStateOf(const FileDescriptor& listed, const std::string& dir,
                            const Entry& entry, const GitContext& git);

}  // namespace vornel
