/*
 * Walks the arguments once from the left and reduces them to one decision: list, show the version,
 * show help or fail. Help and errors return at once without an operand, while a version flag is
 * only remembered, so a later flag can still change the outcome. The operand is taken after the
 * walk from the raw arguments, not from where the walk stopped.
 */
#include "command_line.h"

#include <array>

#include "base/quoted.h"

namespace vornel {
namespace {

std::optional<bool> parseBoolean(std::string_view value) {
  static constexpr std::array<std::string_view, 6> kTrue{"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::array<std::string_view, 6> kFalse{"0", "f", "F", "FALSE", "false", "False"};
  for (std::string_view word : kTrue) {
    if (value == word) return true;
  }
  for (std::string_view word : kFalse) {
    if (value == word) return false;
  }
  return std::nullopt;
}

CommandLine failure(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::kFail;
  result.failure = std::move(message);
  return result;
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  bool version = false;
  for (std::string_view argument : arguments) {
    // A lone "-" or anything not starting with "-" is the first non-flag.
    if (argument.size() < 2 || argument[0] != '-') break;
    // The size check above leaves at least one character here, so name[0] is in range.
    std::string_view name = argument.substr(1);
    if (name[0] == '-') {
      if (name.size() == 1) break;  // "--" ends the flags
      name.remove_prefix(1);
    }
    // Catches a third dash or a missing name: "---version" arrives here as "-version" and "--=1"
    // as "=1".
    if (name.empty() || name[0] == '-' || name[0] == '=') {
      return failure("bad flag syntax: " + std::string(argument));
    }
    std::optional<std::string_view> value;
    // Splits at the first "=", so a value may contain more of them. "-version=" yields an empty
    // value, which parseBoolean rejects, whereas no value at all means true.
    if (const size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "version") {
      if (!value) {
        version = true;
        continue;
      }
      const std::optional<bool> parsed = parseBoolean(*value);
      if (!parsed) {
        return failure("invalid boolean value " + quoted(*value) + " for -" + std::string(name) +
                       ": parse error");
      }
      version = *parsed;
    } else if (name == "h" || name == "help") {
      CommandLine result;
      result.action = CommandLine::Action::kShowHelp;
      return result;
    } else {
      return failure("flag provided but not defined: -" + std::string(name));
    }
  }

  CommandLine result;
  result.action = version ? CommandLine::Action::kShowVersion : CommandLine::Action::kList;
  if (!arguments.empty()) result.operand = arguments.front();
  return result;
}

std::string usageText(std::string_view programName) {
  return "Usage of " + std::string(programName) + ":\n  -version\n    \tprint the app version\n";
}

}  // namespace vornel
