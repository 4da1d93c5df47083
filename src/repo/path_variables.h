#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornel {

// The variables that name a file, a directory or a list of them, read by
// git, by the dynamic loader and C library in git and in what git starts
// (its helpers, the shell of a filter driver), or by that shell's search:
// HOME, PATH, LD_LIBRARY_PATH and the rest in path_variables.cc. Each
// reader takes a relative path from its own working directory, which is
// the listed repository, where the repository's own file would become the
// user's config, a library loaded into git, or a program run by it.

// Whether the NAME=VALUE entry has an element that its reader takes from
// its working directory: a relative one, an empty one that means that
// directory, or an empty value that does.
bool needsStart(std::string_view entry);

// The entry with each such element taken from `start`, the absolute
// directory the run began in, as its reader would take it there; nullopt
// where it needs no change. An element that `start` cannot be written into,
// because start holds one of the separators the list is split at, is left
// out: it named a place only vornel's own process used, and spelt out it
// would name one inside each repository.
std::optional<std::string> fromStart(std::string_view entry, std::string_view start);

}  // namespace vornel
