#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/file_descriptor.h"

namespace vornel {

// What a repository's own files tell, read without starting git, about
// what git status there could run: its config files (the common
// directory's config and the git directory's config.worktree), and the
// gitlinks of its index (with a split index's shared part). Only the two
// layouts a work tree has are followed, a ".git" directory and a ".git"
// file naming one ("gitdir: PATH"), each with or without a "commondir".
struct RepositoryFiles {
  // Whether the config files may name a command or another file, or move
  // the work tree: true also where they were not all read, so that git's
  // own reading decides.
  bool mayNameCommands = true;
  bool mayMoveWorkTree = true;
  // The index's gitlinks, relative to the work tree; nullopt where the
  // index was not read whole.
  std::optional<std::vector<std::string>> gitlinks;
};

// The files of the repository whose work tree is `workTree`, as git finds
// them there. No file is opened that could block (a FIFO, a device), and
// none that is too large to be a sound repository's is read whole.
RepositoryFiles readRepositoryFiles(const FileDescriptor& workTree);

}  // namespace vornel
