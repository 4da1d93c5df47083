#include "repo/git_environment.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace vornel {
namespace {

constexpr std::string_view kCount = "GIT_CONFIG_COUNT";
constexpr std::string_view kKey = "GIT_CONFIG_KEY_";
constexpr std::string_view kValue = "GIT_CONFIG_VALUE_";
constexpr std::string_view kParameters = "GIT_CONFIG_PARAMETERS";

using Setting = std::pair<std::string_view, std::string_view>;

// An empty core.fsmonitor is off for every git: before 2.36 it names no
// command, from 2.36 on it reads as false. ("false" would name the false
// command to git 2.31 to 2.35.)
constexpr std::array<Setting, 2> kConfig{{
    {"core.fsmonitor", ""},
    {"core.hooksPath", "/dev/null"},
}};

// Variables git reads for itself, set whatever the user had.
constexpr std::array<Setting, 4> kVariables{{
    {"GIT_OPTIONAL_LOCKS", "0"},
    {"GIT_ALLOW_PROTOCOL", ""},
    {"GIT_NO_LAZY_FETCH", "1"},
    {"GIT_TERMINAL_PROMPT", "0"},
}};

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
// unread; then at most INT_MAX. Worked out here rather than by strtoul, so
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
  if (count > INT_MAX) return plainError("too many entries in GIT_CONFIG_COUNT");
  return static_cast<int64_t>(count);
}

}  // namespace

Result<std::vector<std::string>> gitEnvironment(const std::vector<std::string>& inherited) {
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
  std::vector<std::string> environment;
  environment.reserve(inherited.size() + replaced.size());
  for (const std::string& entry : inherited) {
    bool keep = true;
    for (const std::string& name : replaced) keep = keep && !valueIfNamed(entry, name);
    if (keep) environment.push_back(entry);
  }

  // git before 2.31 knows no GIT_CONFIG_COUNT; the settings go as well into
  // the list that `git -c` hands down to the gits it starts, which every
  // version reads, after the user's own: 'name=value', quoted, spaced.
  std::string parameters(valueOf(inherited, kParameters).value_or(""));
  for (const auto& [key, value] : kConfig) {
    if (!parameters.empty()) parameters += ' ';
    parameters += '\'';
    parameters += key;
    parameters += '=';
    parameters += value;
    parameters += '\'';
  }
  environment.push_back(std::string(kParameters) + "=" + parameters);
  for (size_t i = 0; i < kConfig.size(); ++i) {
    environment.push_back(std::string(kKey) + index(i) + "=" + std::string(kConfig[i].first));
    environment.push_back(std::string(kValue) + index(i) + "=" + std::string(kConfig[i].second));
  }
  environment.push_back(std::string(kCount) + "=" + index(kConfig.size()));
  for (const auto& [name, value] : kVariables) {
    environment.push_back(std::string(name) + "=" + std::string(value));
  }
  return environment;
}

}  // namespace vornel
