#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/usage_text.h"

namespace vornel {
namespace {

using Action = CommandLine::Action;

struct Case {
  std::vector<const char*> arguments;
  Action action;
  std::string failure;
  std::optional<std::string> operand;
};

TEST(CommandLineTest, ParsesFlagsAndTakesTheFirstRawArgumentAsOperand) {
  const std::vector<Case> cases = {
      {{}, Action::kList, "", std::nullopt},
      {{"work"}, Action::kList, "", "work"},
      // Parsing stops at the first non-flag; what follows is ignored.
      {{"work", "-version"}, Action::kList, "", "work"},
      {{"work", "-x"}, Action::kList, "", "work"},
      // The operand is the first raw argument even when it was a flag.
      {{"-version=false", "work"}, Action::kList, "", "-version=false"},
      {{"--", "work"}, Action::kList, "", "--"},
      {{"--", "-version"}, Action::kList, "", "--"},
      // A lone "-" is an operand, not a flag.
      {{"-", "-version"}, Action::kList, "", "-"},
      {{"-version"}, Action::kShowVersion, "", "-version"},
      {{"--version", "dir"}, Action::kShowVersion, "", "--version"},
      {{"-version=T"}, Action::kShowVersion, "", "-version=T"},
      {{"-version=1"}, Action::kShowVersion, "", "-version=1"},
      // The last of repeated flags wins.
      {{"-version", "-version=False"}, Action::kList, "", "-version"},
      {{"-version=0", "-version"}, Action::kShowVersion, "", "-version=0"},
      // Help, with or without a value, even after other flags.
      {{"-h"}, Action::kShowHelp, "", std::nullopt},
      {{"--help=x"}, Action::kShowHelp, "", std::nullopt},
      {{"-version", "-h"}, Action::kShowHelp, "", std::nullopt},
      // An error stops parsing before a later help request is seen.
      {{"-x", "-h"}, Action::kFail, "flag provided but not defined: -x", std::nullopt},
      {{"--nope=1"}, Action::kFail, "flag provided but not defined: -nope", std::nullopt},
      {{"-Version"}, Action::kFail, "flag provided but not defined: -Version", std::nullopt},
      {{"---version"}, Action::kFail, "bad flag syntax: ---version", std::nullopt},
      {{"-=1"}, Action::kFail, "bad flag syntax: -=1", std::nullopt},
      {{"--=1"}, Action::kFail, "bad flag syntax: --=1", std::nullopt},
      {{"-version=maybe"},
       Action::kFail,
       "invalid boolean value \"maybe\" for -version: parse error",
       std::nullopt},
      {{"-version="},
       Action::kFail,
       "invalid boolean value \"\" for -version: parse error",
       std::nullopt},
      {{"-version=yes", "-x"},
       Action::kFail,
       "invalid boolean value \"yes\" for -version: parse error",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.failure, c.failure);
    if (c.action == Action::kList || c.action == Action::kShowVersion) {
      EXPECT_EQ(parsed.operand, c.operand);
    }
  }
}

TEST(CommandLineTest, UsageNamesTheProgramAsInvoked) {
  EXPECT_EQ(usageText("./bin/vornel"), testing::usage("./bin/vornel"));
}

}  // namespace
}  // namespace vornel
