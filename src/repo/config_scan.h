#pragma once

#include <string_view>

namespace vornel {

// What one of a repository's config files could make git do, read as git
// reads the file but without following anything it includes.
struct ConfigScan {
  // A section that can name a command for git or one of its filters to
  // run (filter, lfs) or another file to read (include, includeIf).
  bool mayNameCommands = false;
  // core.worktree is set: the work tree, and the repositories git enters
  // under it, may lie anywhere.
  bool mayMoveWorkTree = false;
};

// A file git would refuse, or one this reading does not follow as git
// does, is taken for one that may do both, so that only git's own reading
// of it decides.
ConfigScan scanConfig(std::string_view text);

}  // namespace vornel
