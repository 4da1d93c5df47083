#include "repo/git_environment.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "repo/config_parameters.h"
#include "repo/path_list.h"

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

// Variables that name a file, a directory or a list of them, read by git,
// by the dynamic loader and C library in git and in what git starts (its
// helpers, the shell of a filter driver), or by that shell's search. Each
// takes a relative path from its own working directory, which is the listed
// repository: the repository's own file would become the user's config, a
// library loaded into git, or a program run by it.
enum class PathForm {
  kPath,        // one path; an empty one means none
  kSearchList,  // directories; an empty element means the working directory
  kList,        // directories; an empty element is passed over
  kObjectList,  // libraries: a name without "/" is searched for, not a path
};

struct PathVariable {
  std::string_view name;
  PathForm form;
  std::string_view separators;
};

constexpr std::array<PathVariable, 17> kPathVariables{{
    // git's own
    {"HOME", PathForm::kPath, ""},
    {"XDG_CONFIG_HOME", PathForm::kPath, ""},
    {"GIT_CONFIG_GLOBAL", PathForm::kPath, ""},
    {"GIT_CONFIG_SYSTEM", PathForm::kPath, ""},
    {"GIT_EXEC_PATH", PathForm::kPath, ""},
    {"GIT_TEXTDOMAINDIR", PathForm::kPath, ""},
    {"TMPDIR", PathForm::kPath, ""},
    // git's helpers and a filter driver's command are found through it
    {"PATH", PathForm::kSearchList, ":"},
    // the dynamic loader's
    {"LD_LIBRARY_PATH", PathForm::kSearchList, ":;"},
    {"LD_PRELOAD", PathForm::kObjectList, " :"},
    {"LD_AUDIT", PathForm::kObjectList, ":"},
    {"LD_DEBUG_OUTPUT", PathForm::kPath, ""},
    {"LD_PROFILE_OUTPUT", PathForm::kPath, ""},
    {"LD_ORIGIN_PATH", PathForm::kPath, ""},
    // the C library's: character set converters, locales, zone files
    {"GCONV_PATH", PathForm::kList, ":"},
    {"LOCPATH", PathForm::kList, ":"},
    {"TZDIR", PathForm::kPath, ""},
}};

// Whether the loader reads the element as an absolute path: it begins with
// "/", or with $ORIGIN, which it replaces by the directory of the program.
bool isAbsoluteElement(std::string_view element) {
  if (!element.empty() && element.front() == '/') return true;
  if (element.substr(0, 9) == "${ORIGIN}") return true;
  if (element.substr(0, 7) != "$ORIGIN") return false;
  if (element.size() == 7) return true;
  const char next = element[7];
  return !(next == '_' || (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') ||
           (next >= 'A' && next <= 'Z'));
}

// The value with every relative element taken from `start` (ending in
// "/"), or nullopt when no element needs it.
std::optional<std::string> madeAbsolute(std::string_view value, const PathVariable& variable,
                                        std::string_view start) {
  // An empty value is no path, and for every reader here no list either.
  if (value.empty()) return std::nullopt;
  if (variable.form == PathForm::kPath) {
    if (value.front() == '/') return std::nullopt;
    return std::string(start) + std::string(value);
  }
  std::string made;
  bool changed = false;
  PathList elements(value, variable.separators);
  std::string_view element;
  char separator = '\0';
  while (elements.next(element, separator)) {
    if (element.empty()) {
      if (variable.form == PathForm::kSearchList) {
        // The directory itself, without the "/" that would end it.
        made.append(start.substr(0, start.size() == 1 ? 1 : start.size() - 1));
        changed = true;
      }
    } else if (!isAbsoluteElement(element) && (variable.form != PathForm::kObjectList ||
                                               element.find('/') != std::string_view::npos)) {
      made.append(start);
      changed = true;
    }
    made.append(element);
    if (separator != '\0') made.push_back(separator);
  }
  if (!changed) return std::nullopt;
  return made;
}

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

}  // namespace

Result<std::vector<std::string>> gitEnvironment(const std::vector<std::string>& inherited,
                                                const GitSurroundings& surroundings) {
  // Absent is no count, as for git.
  const std::optional<std::string_view> countText = valueOf(inherited, kCount);
  const Result<int64_t> first = countText ? countOf(*countText) : Result<int64_t>(0);
  if (!first.ok()) return first.error();
  const auto index = [&](size_t i) {
    return std::to_string(first.value() + static_cast<int64_t>(i));
  };

  // Every entry of a name we set goes: git would read the first. Entries
  // of the user's at the places ours take go too; they lie past the
  // user's own count, where git never looked.
  std::vector<std::string> replaced{std::string(kCount), std::string(kParameters)};
  for (const auto& variable : kVariables) replaced.emplace_back(variable.first);
  for (size_t i = 0; i < kConfig.size(); ++i) {
    replaced.push_back(std::string(kKey) + index(i));
    replaced.push_back(std::string(kValue) + index(i));
  }
  replaced.insert(replaced.end(), kCallersRepository.begin(), kCallersRepository.end());
  replaced.emplace_back(kCeiling);
  // Every entry of a path variable, the later copies too (the loader reads
  // the last, getenv the first), has its relative elements taken from the
  // working directory the run began in, which is what the user meant.
  // That directory is asked for only when one needs it.
  const auto pathVariableOf = [](std::string_view entry) -> const PathVariable* {
    for (const PathVariable& variable : kPathVariables) {
      if (valueIfNamed(entry, variable.name)) return &variable;
    }
    return nullptr;
  };
  std::string start;
  for (const std::string& entry : inherited) {
    const PathVariable* variable = pathVariableOf(entry);
    if (variable == nullptr ||
        !madeAbsolute(*valueIfNamed(entry, variable->name), *variable, "/")) {
      continue;
    }
    Result<std::string> asked = surroundings.workingDirectory();
    if (!asked.ok()) return asked.error();
    start = std::move(asked.value());
    if (start.back() != '/') start += '/';
    break;
  }
  std::vector<std::string> environment;
  environment.reserve(inherited.size() + replaced.size());
  for (const std::string& entry : inherited) {
    bool keep = true;
    for (const std::string& name : replaced) keep = keep && !valueIfNamed(entry, name);
    if (!keep) continue;
    const PathVariable* variable = start.empty() ? nullptr : pathVariableOf(entry);
    std::optional<std::string> made;
    if (variable != nullptr)
      made = madeAbsolute(*valueIfNamed(entry, variable->name), *variable, start);
    environment.push_back(made ? std::string(variable->name) + "=" + *made : entry);
  }

  // git before 2.31 knows no GIT_CONFIG_COUNT; the settings go as well into
  // the list that `git -c` hands down to the gits it starts, which every
  // version reads, after the user's own.
  std::string parameters(valueOf(inherited, kParameters).value_or(""));
  for (const auto& [key, value] : kConfig) appendConfigParameter(parameters, key, value);
  environment.push_back(std::string(kParameters) + "=" + parameters);
  for (size_t i = 0; i < kConfig.size(); ++i) {
    environment.push_back(std::string(kKey) + index(i) + "=" + std::string(kConfig[i].first));
    environment.push_back(std::string(kValue) + index(i) + "=" + std::string(kConfig[i].second));
  }
  environment.push_back(std::string(kCount) + "=" + index(kConfig.size()));
  for (const auto& [name, value] : kVariables) {
    environment.push_back(std::string(name) + "=" + std::string(value));
  }
  // git looks for the repository in the entry it runs in and nowhere above:
  // a .git it does not take must not let it climb into the listed directory
  // and answer for the repository around it. The user's ceilings come first
  // and keep their meaning; ours is already a real path, as git wants it.
  std::string ceilings(valueOf(inherited, kCeiling).value_or(""));
  if (!ceilings.empty()) ceilings += ':';
  ceilings += ceilingFor(surroundings.listedDirectory);
  environment.push_back(std::string(kCeiling) + "=" + ceilings);
  return environment;
}

}  // namespace vornel
