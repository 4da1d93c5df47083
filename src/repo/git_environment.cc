#include "repo/git_environment.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "repo/config_parameters.h"
#include "repo/path_variables.h"

namespace vornel {
namespace {

constexpr std::string_view kCount = "GIT_CONFIG_COUNT";
constexpr std::string_view kKey = "GIT_CONFIG_KEY_";
constexpr std::string_view kValue = "GIT_CONFIG_VALUE_";
constexpr std::string_view kParameters = "GIT_CONFIG_PARAMETERS";
constexpr std::string_view kCeiling = "GIT_CEILING_DIRECTORIES";

using Setting = std::pair<std::string_view, std::string_view>;

// An empty core.fsmonitor is off for every git: before 2.36 it names no
// command, from 2.36 on it reads as false. ("false" would name the false
// command to git 2.31 to 2.35.)
// fetch.recurseSubmodules holds a value every git fetch refuses while it
// reads its config, before it writes anything, and which git status never
// reads: a lazy fetch that git before 2.39.4 starts despite
// GIT_NO_LAZY_FETCH dies before it records its filter in the repository's
// config.
constexpr std::array<Setting, 3> kConfig{{
    {"core.fsmonitor", ""},
    {"core.hooksPath", "/dev/null"},
    {"fetch.recurseSubmodules", "off-while-listing"},
}};

// Variables git reads for itself, set whatever the user had.
constexpr std::array<Setting, 4> kVariables{{
    {"GIT_OPTIONAL_LOCKS", "0"},
    {"GIT_ALLOW_PROTOCOL", ""},
    {"GIT_NO_LAZY_FETCH", "1"},
    {"GIT_TERMINAL_PROMPT", "0"},
}};

// What git clears itself before it runs git in another repository (`git
// rev-parse --local-env-vars` of git 2.30 to 2.39 together): a caller's
// repository, from a hook, an alias or a script, must not answer for a
// listed one. The config variables of that list are not here: they are
// read and extended above, as git reads them.
constexpr std::array<std::string_view, 14> kCallersRepository{
    "GIT_ALTERNATE_OBJECT_DIRECTORIES",
    "GIT_CONFIG",
    "GIT_OBJECT_DIRECTORY",
    "GIT_DIR",
    "GIT_WORK_TREE",
    "GIT_IMPLICIT_WORK_TREE",
    "GIT_GRAFT_FILE",
    "GIT_INDEX_FILE",
    "GIT_NO_REPLACE_OBJECTS",
    "GIT_REPLACE_REF_BASE",
    "GIT_PREFIX",
    "GIT_INTERNAL_SUPER_PREFIX",
    "GIT_SHALLOW_FILE",
    "GIT_COMMON_DIR",
};

// The value of entry when it is NAME=VALUE for this name.
std::optional<std::string_view> valueIfNamed(std::string_view entry, std::string_view name) {
  if (entry.size() <= name.size() || entry[name.size()] != '=' ||
      entry.compare(0, name.size(), name) != 0) {
    return std::nullopt;
  }
  return entry.substr(name.size() + 1);
}

// The value git sees: the first entry of that name.
std::optional<std::string_view> valueOf(const std::vector<std::string>& environment,
                                        std::string_view name) {
  for (const std::string& entry : environment) {
    if (auto value = valueIfNamed(entry, name)) return value;
  }
  return std::nullopt;
}

// The count as git 2.31 and later read it: strtoul in base 10 over the
// whole value, so leading white space and one sign are taken, a minus
// negates (modulo 2^64, as an unsigned long of 64 bits does), an overflow
// gives the largest number, and no digits at all leave a non-empty value
// unread; then at most INT_MAX, less the room our own entries take behind
// it (git counts in an int). Worked out here rather than by strtoul, so
// that a 32-bit vornel reads it as a 64-bit git does.
Result<int64_t> countOf(std::string_view text) {
  const Error bogus = plainError("bogus count in GIT_CONFIG_COUNT");
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const size_t digits = at;
  uint64_t count = 0;
  bool overflow = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const auto digit = static_cast<uint64_t>(text[at] - '0');
    overflow = overflow || count > (UINT64_MAX - digit) / 10;
    count = count * 10 + digit;
  }
  if (at == digits) return text.empty() ? Result<int64_t>(0) : bogus;
  if (at != text.size()) return bogus;
  if (overflow) {
    count = UINT64_MAX;
  } else if (negative) {
    count = -count;
  }
  if (count > INT_MAX - kConfig.size()) return plainError("too many entries in GIT_CONFIG_COUNT");
  return static_cast<int64_t>(count);
}

// The deepest directory at or above `listed` that git's list of ceilings can
// name: git splits the list at every ":", so a directory whose path holds one
// cannot be named, and the nearest one above it stands in.
std::string_view ceilingFor(std::string_view listed) {
  const size_t colon = listed.find(':');
  if (colon == std::string_view::npos) return listed;
  const size_t slash = listed.rfind('/', colon);
  return slash == 0 || slash == std::string_view::npos ? "/" : listed.substr(0, slash);
}

// The names whose entries go, ours to set: every copy of one (git would
// read the first), and the user's stray entries at the places our settings
// take, which lie past the user's own count, where git never looked.
std::vector<std::string> namesReplaced(int64_t count) {
  std::vector<std::string> names{std::string(kCount), std::string(kParameters),
                                 std::string(kCeiling)};
  for (const auto& variable : kVariables) names.emplace_back(variable.first);
  for (size_t i = 0; i < kConfig.size(); ++i) {
    names.push_back(std::string(kKey) + std::to_string(count + static_cast<int64_t>(i)));
    names.push_back(std::string(kValue) + std::to_string(count + static_cast<int64_t>(i)));
  }
  names.insert(names.end(), kCallersRepository.begin(), kCallersRepository.end());
  return names;
}

// The inherited entries that stay, every path variable among them, the
// later copies too (the loader reads the last, getenv the first), with its
// relative elements taken from where the run began, which is what the user
// meant. That directory is asked for only when an entry needs it.
Result<std::vector<std::string>> entriesKept(const std::vector<std::string>& inherited,
                                             const std::vector<std::string>& replaced,
                                             const GitSurroundings& surroundings) {
  std::string start;
  if (std::any_of(inherited.begin(), inherited.end(),
                  [](const std::string& entry) { return needsStart(entry); })) {
    Result<std::string> asked = surroundings.workingDirectory();
    if (!asked.ok()) return asked.error();
    start = std::move(asked.value());
  }
  std::vector<std::string> kept;
  kept.reserve(inherited.size() + replaced.size());
  for (const std::string& entry : inherited) {
    const bool ours = std::any_of(replaced.begin(), replaced.end(), [&](const std::string& name) {
      return valueIfNamed(entry, name);
    });
    if (ours) continue;
    std::optional<std::string> made = start.empty() ? std::nullopt : fromStart(entry, start);
    if (made) {
      kept.push_back(std::move(*made));
    } else {
      kept.push_back(entry);
    }
  }
  return kept;
}

// The settings after the user's: git before 2.31 knows no GIT_CONFIG_COUNT,
// so they go as well into the list that `git -c` hands down to the gits it
// starts, which every version reads.
void appendSettings(std::vector<std::string>& environment,
                    const std::vector<std::string>& inherited, int64_t count) {
  std::string parameters(valueOf(inherited, kParameters).value_or(""));
  for (const auto& [key, value] : kConfig) appendConfigParameter(parameters, key, value);
  environment.push_back(std::string(kParameters) + "=" + parameters);
  for (size_t i = 0; i < kConfig.size(); ++i) {
    const std::string at = std::to_string(count + static_cast<int64_t>(i));
    environment.push_back(std::string(kKey) + at + "=" + std::string(kConfig[i].first));
    environment.push_back(std::string(kValue) + at + "=" + std::string(kConfig[i].second));
  }
  environment.push_back(std::string(kCount) + "=" +
                        std::to_string(count + static_cast<int64_t>(kConfig.size())));
  for (const auto& [name, value] : kVariables) {
    environment.push_back(std::string(name) + "=" + std::string(value));
  }
}

// git looks for the repository in the entry it runs in and nowhere above:
// a .git it does not take must not let it climb into the listed directory
// and answer for the repository around it. The user's ceilings come first
// and keep their meaning; ours is already a real path, as git wants it.
std::string ceilingsEntry(const std::vector<std::string>& inherited, std::string_view listed) {
  std::string ceilings(valueOf(inherited, kCeiling).value_or(""));
  if (!ceilings.empty()) ceilings += ':';
  ceilings += ceilingFor(listed);
  return std::string(kCeiling) + "=" + ceilings;
}

}  // namespace

Result<std::vector<std::string>> gitEnvironment(const std::vector<std::string>& inherited,
                                                const GitSurroundings& surroundings) {
  // Absent is no count, as for git.
  const std::optional<std::string_view> countText = valueOf(inherited, kCount);
  const Result<int64_t> count = countText ? countOf(*countText) : Result<int64_t>(0);
  if (!count.ok()) return count.error();
  Result<std::vector<std::string>> environment =
      entriesKept(inherited, namesReplaced(count.value()), surroundings);
  if (!environment.ok()) return environment;
  appendSettings(environment.value(), inherited, count.value());
  environment.value().push_back(ceilingsEntry(inherited, surroundings.listedDirectory));
  return environment;
}

}  // namespace vornel
