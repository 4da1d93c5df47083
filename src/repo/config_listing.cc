#include "repo/config_listing.h"

#include <algorithm>

namespace vornel {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The keys git reads a driver's commands from; git gives section and
// variable in lower case, the subsection as written.
bool isDriverKey(std::string_view key) {
  const size_t dot = key.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view variable = key.substr(dot + 1);
  const std::string_view rest = key.substr(0, dot);
  if (startsWith(rest, "filter.")) {
    return variable == "clean" || variable == "smudge" || variable == "process" ||
           variable == "required";
  }
  return startsWith(rest, "lfs.extension.") && (variable == "clean" || variable == "smudge");
}

bool isUsersScope(std::string_view scope) {
  return scope == "system" || scope == "global" || scope == "command";
}

}  // namespace

std::optional<ConfigListing> readConfigListing(std::string_view output) {
  ConfigListing listing;
  // Each entry: the scope and a NUL, then the key, and a line feed and the
  // value where it has one, and a NUL.
  while (!output.empty()) {
    const size_t scopeEnd = output.find('\0');
    if (scopeEnd == std::string_view::npos) return std::nullopt;
    const std::string_view scope = output.substr(0, scopeEnd);
    output.remove_prefix(scopeEnd + 1);
    const size_t end = output.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view entry = output.substr(0, end);
    output.remove_prefix(end + 1);
    const size_t feed = entry.find('\n');
    const std::string_view key = entry.substr(0, feed);
    if (key == "core.worktree") listing.movesWorkTree = true;
    if (!isDriverKey(key)) continue;
    const std::string name(key);
    if (isUsersScope(scope)) {
      listing.userValues[name] = feed == std::string_view::npos
                                     ? std::nullopt
                                     : std::optional<std::string>(entry.substr(feed + 1));
    } else if (std::find(listing.repositoryKeys.begin(), listing.repositoryKeys.end(), name) ==
               listing.repositoryKeys.end()) {
      listing.repositoryKeys.push_back(name);
    }
  }
  return listing;
}

std::string_view neutralValueOf(std::string_view key) {
  const size_t dot = key.rfind('.');
  return key.substr(dot + 1) == "required" ? "false" : "";
}

}  // namespace vornel
