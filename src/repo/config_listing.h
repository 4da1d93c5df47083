#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// What `git config --list --show-scope -z` says of the drivers git could
// run in a repository: a filter driver's clean, smudge, process and
// required, and the clean and smudge commands git-lfs takes for an
// extension, each under its own name.
struct ConfigListing {
  // The keys the repository's own config sets (every scope but system,
  // global and command), in the order first listed.
  std::vector<std::string> repositoryKeys;
  // The value of each such key in the user's scopes, the last one listed;
  // nullopt inside for a key set without "=".
  std::map<std::string, std::optional<std::string>> userValues;
  // core.worktree is set in some scope.
  bool movesWorkTree = false;
};

// nullopt for output that is not such a listing.
std::optional<ConfigListing> readConfigListing(std::string_view output);

// The value that stands in for a key the repository sets and the user does
// not: no command, and a driver without one not required.
std::string_view neutralValueOf(std::string_view key);

}  // namespace vornel
