#include "repo/path_variables.h"

#include <array>
#include <utility>
#include <vector>

#include "repo/path_clean.h"
#include "repo/path_list.h"

namespace vornel {
namespace {

enum class PathForm {
  kPath,        // one path; an empty one means none, or is the reader's default
  kSearchList,  // directories; an empty element means the working directory
  kList,        // directories; an empty element is passed over
  kObjectList,  // libraries: a name without "/" is searched for, not a path
};

struct PathVariable {
  std::string_view name;
  PathForm form;
  std::string_view separators;
  // Only the dynamic loader replaces $ORIGIN, by the program's directory;
  // for anyone else it is a directory's name like any other.
  bool loaderExpands = false;
  // The reader takes an empty value as its working directory: the loader
  // writes its debugging output to ".PID" there.
  bool emptyIsWorkingDirectory = false;
};

constexpr std::array<PathVariable, 17> kPathVariables{{
    // git's own; an empty one means no file, or git's default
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
    {"LD_LIBRARY_PATH", PathForm::kSearchList, ":;", true},
    {"LD_PRELOAD", PathForm::kObjectList, " :", true},
    {"LD_AUDIT", PathForm::kObjectList, ":", true},
    {"LD_DEBUG_OUTPUT", PathForm::kPath, "", false, true},
    {"LD_PROFILE_OUTPUT", PathForm::kPath, ""},
    {"LD_ORIGIN_PATH", PathForm::kPath, ""},
    // the C library's: character set converters, locales, zone files
    {"GCONV_PATH", PathForm::kList, ":"},
    {"LOCPATH", PathForm::kList, ":"},
    {"TZDIR", PathForm::kPath, ""},
}};

// $ORIGIN or ${ORIGIN} at the start, not followed by more of a name, as
// the loader matches it.
bool startsWithOrigin(std::string_view element) {
  if (element.substr(0, 9) == "${ORIGIN}") return true;
  if (element.substr(0, 7) != "$ORIGIN") return false;
  if (element.size() == 7) return true;
  const char next = element[7];
  return !(next == '_' || (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') ||
           (next >= 'A' && next <= 'Z'));
}

// What its reader makes of one element of a list.
enum class Element {
  kAsItIs,
  kFromStart,    // relative: the start directory, "/" and the element
  kStartItself,  // empty, meaning the working directory
};

Element elementOf(std::string_view element, const PathVariable& variable) {
  if (element.empty()) {
    return variable.form == PathForm::kSearchList ? Element::kStartItself : Element::kAsItIs;
  }
  if (isAbsolute(element) || (variable.loaderExpands && startsWithOrigin(element))) {
    return Element::kAsItIs;
  }
  if (variable.form == PathForm::kObjectList && element.find('/') == std::string_view::npos) {
    return Element::kAsItIs;
  }
  return Element::kFromStart;
}

// The variable an entry names, and its value; no variable for another
// entry.
struct Named {
  const PathVariable* variable = nullptr;
  std::string_view value;
};

Named variableOf(std::string_view entry) {
  for (const PathVariable& variable : kPathVariables) {
    const std::string_view name = variable.name;
    if (entry.size() > name.size() && entry[name.size()] == '=' &&
        entry.compare(0, name.size(), name) == 0) {
      return {&variable, entry.substr(name.size() + 1)};
    }
  }
  return {};
}

}  // namespace

bool needsStart(std::string_view entry) {
  const auto [variable, value] = variableOf(entry);
  if (variable == nullptr) return false;
  if (value.empty()) return variable->emptyIsWorkingDirectory;
  if (variable->form == PathForm::kPath) return !isAbsolute(value);
  PathList elements(value, variable->separators);
  std::string_view element;
  char separator = '\0';
  while (elements.next(element, separator)) {
    if (elementOf(element, *variable) != Element::kAsItIs) return true;
  }
  return false;
}

std::optional<std::string> fromStart(std::string_view entry, std::string_view start) {
  if (!needsStart(entry)) return std::nullopt;
  const Named named = variableOf(entry);
  const PathVariable& variable = *named.variable;
  const std::string_view value = named.value;
  const std::string name(variable.name);
  // "/" ends the start directory once, also where it is the root.
  const std::string under = start == "/" ? "/" : std::string(start) + "/";
  if (variable.form == PathForm::kPath) return name + "=" + under + std::string(value);

  const bool writable = start.find_first_of(variable.separators) == std::string_view::npos;
  // The elements kept, each with the separator that followed it.
  std::vector<std::pair<std::string, char>> kept;
  PathList elements(value, variable.separators);
  std::string_view element;
  char separator = '\0';
  while (elements.next(element, separator)) {
    switch (elementOf(element, variable)) {
      case Element::kAsItIs: kept.emplace_back(element, separator); break;
      case Element::kFromStart:
        if (writable) kept.emplace_back(under + std::string(element), separator);
        break;
      case Element::kStartItself:
        if (writable) kept.emplace_back(start, separator);
        break;
    }
  }
  std::string made = name + "=";
  for (size_t i = 0; i < kept.size(); ++i) {
    made += kept[i].first;
    if (i + 1 < kept.size()) made += kept[i].second;
  }
  // A search list left with nothing would be read as one empty element,
  // the working directory: a directory that cannot exist stands in.
  if (kept.empty() && variable.form == PathForm::kSearchList) made += "/dev/null";
  return made;
}

}  // namespace vornel
