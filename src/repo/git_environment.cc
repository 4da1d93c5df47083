#include "repo/git_environment.h"

#include <array>
#include <string_view>
#include <utility>

namespace vornel {
namespace {

constexpr std::string_view kCount = "GIT_CONFIG_COUNT";
constexpr std::string_view kKey = "GIT_CONFIG_KEY_";
constexpr std::string_view kValue = "GIT_CONFIG_VALUE_";
constexpr std::string_view kParameters = "GIT_CONFIG_PARAMETERS";
constexpr std::string_view kOptionalLocks = "GIT_OPTIONAL_LOCKS";

// An empty core.fsmonitor is off for every git: before 2.36 it names no
// command, from 2.36 on it reads as false. ("false" would name the false
// command to git 2.31 to 2.35.)
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSettings{{
    {"core.fsmonitor", ""},
    {"core.hooksPath", "/dev/null"},
}};

std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The user's count: absent or empty is none, as git takes it; -1 when it
// is not a plain decimal number (of at most nine digits, far past any real
// list).
long userCount(const std::vector<std::string>& inherited) {
  for (const std::string& entry : inherited) {
    if (nameOf(entry) != kCount) continue;
    const std::string_view text = std::string_view(entry).substr(kCount.size() + 1);
    if (text.size() > 9) return -1;
    long count = 0;
    for (const char digit : text) {
      if (digit < '0' || digit > '9') return -1;
      count = count * 10 + (digit - '0');
    }
    return count;
  }
  return 0;
}

}  // namespace

Result<std::vector<std::string>> gitEnvironment(const std::vector<std::string>& inherited) {
  const long first = userCount(inherited);
  if (first < 0) return plainError("bogus count in GIT_CONFIG_COUNT");
  // Entries of the user's at the places ours take would be read in their
  // stead; they lie past the user's own count, where git never looked.
  std::vector<std::string> replaced{std::string(kCount), std::string(kParameters),
                                    std::string(kOptionalLocks)};
  for (size_t i = 0; i < kSettings.size(); ++i) {
    const std::string index = std::to_string(first + static_cast<long>(i));
    replaced.push_back(std::string(kKey) + index);
    replaced.push_back(std::string(kValue) + index);
  }
  std::vector<std::string> environment;
  environment.reserve(inherited.size() + replaced.size());
  // git before 2.31 knows no GIT_CONFIG_COUNT; the settings go as well into
  // the list that `git -c` hands down to the gits it starts, which every
  // version reads, after the user's own: 'name=value', quoted, spaced.
  std::string parameters;
  for (const std::string& entry : inherited) {
    if (nameOf(entry) == kParameters) parameters = entry.substr(kParameters.size() + 1);
    bool keep = true;
    for (const std::string& name : replaced) keep = keep && nameOf(entry) != name;
    if (keep) environment.push_back(entry);
  }
  for (const auto& [key, value] : kSettings) {
    if (!parameters.empty()) parameters += ' ';
    parameters += '\'';
    parameters += key;
    parameters += '=';
    parameters += value;
    parameters += '\'';
  }
  environment.push_back(std::string(kParameters) + "=" + parameters);
  for (size_t i = 0; i < kSettings.size(); ++i) {
    const std::string index = std::to_string(first + static_cast<long>(i));
    environment.push_back(std::string(kKey) + index + "=" + std::string(kSettings[i].first));
    environment.push_back(std::string(kValue) + index + "=" + std::string(kSettings[i].second));
  }
  environment.push_back(std::string(kCount) + "=" +
                        std::to_string(first + static_cast<long>(kSettings.size())));
  environment.push_back(std::string(kOptionalLocks) + "=0");
  return environment;
}

}  // namespace vornel
