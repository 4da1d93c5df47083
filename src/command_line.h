#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vornel {

struct CommandLine {
  enum class Action {
    kList,         // list the directory
    kShowVersion,  // -version given
    kShowHelp,     // -h or -help given: usage, exit 0
    kFail,         // the arguments cannot be parsed: message and usage, exit 2
  };
  Action action = Action::kList;
  // Why parsing failed, without the line feed; set with kFail.
  std::string failure;
  // The first argument after the program name, exactly as written, whether
  // or not the flag parser took it as a flag.
  std::optional<std::string> operand;
};

// Parses the arguments that follow the program name.
CommandLine parseCommandLine(std::span<const char* const> arguments);

// The usage text, naming the program as it was invoked.
std::string usageText(std::string_view programName);

}  // namespace vornel
