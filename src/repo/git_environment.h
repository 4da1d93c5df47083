#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/error.h"

namespace vornel {

// The environment git runs in: the one given, `inherited`, with what a
// listed repository could make git run switched off, since its config and
// hooks are whatever the folder held:
//   - core.fsmonitor empty: no file-system monitor command;
//   - core.hooksPath=/dev/null: no hooks;
//   - GIT_OPTIONAL_LOCKS=0: git status never rewrites the repository's index
//     (no index-change hook, and no index.lock in the user's way);
//   - GIT_ALLOW_PROTOCOL empty, GIT_NO_LAZY_FETCH=1: a partial clone that
//     misses an object reaches no transport, so no upload-pack, ssh or
//     ext:: command of the repository's runs and nothing is fetched into
//     it (the first stops every transport whatever the repository allows,
//     the second says so from git 2.44 on);
//   - GIT_TERMINAL_PROMPT=0: git never asks the terminal for anything;
//   - fetch.recurseSubmodules set to a value every git fetch refuses: a
//     lazy fetch git before 2.39.4 starts anyway ends before it writes.
// And so that the state is git's answer about the entry it runs in alone:
//   - the listed directory is added to GIT_CEILING_DIRECTORIES, after the
//     user's own, so git never climbs out of the entry into a repository
//     around it;
//   - the caller's repository variables (GIT_DIR, GIT_INDEX_FILE and the
//     rest that git drops before it runs git elsewhere) are dropped;
//   - every variable naming a path or a list of paths that git, the loader
//     and C library in it, or what git starts read (PATH, HOME and the rest
//     of path_variables.h), in every copy, has each element that its reader
//     would take from inside the repository taken from the run's working
//     directory instead, by a name that means that directory in git too.
// The settings go through git's one-call config variables
// (GIT_CONFIG_COUNT, from git 2.31) and through GIT_CONFIG_PARAMETERS (what
// `git -c` hands down, read by every git), each time after the entries the
// user already set there, which keep working.
//
// The variables git reads itself (GIT_CONFIG_COUNT, GIT_CONFIG_PARAMETERS,
// GIT_CEILING_DIRECTORIES) are taken as git takes them, from the first
// entry of their name (as getenv finds it); an entry without "=" names no
// variable and is passed on untouched.
//
// Error: the user's GIT_CONFIG_COUNT refused with git's own words, "bogus
// count in GIT_CONFIG_COUNT" or "too many entries in GIT_CONFIG_COUNT",
// where git 2.31 and later would refuse it; ours could not be added behind
// a count that is not one. Or the failure of asking for the working
// directory, which is asked for only when a path needs it.
struct GitSurroundings {
  // The listed directory as the kernel names it, symbolic links resolved,
  // which is how git sees the directories it runs in.
  std::string listedDirectory;
  std::function<Result<std::string>()> workingDirectory;
};
Result<std::vector<std::string>> gitEnvironment(const std::vector<std::string>& inherited,
                                                const GitSurroundings& surroundings);

}  // namespace vornel
