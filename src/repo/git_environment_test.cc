#include "repo/git_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornel {
namespace {

const std::vector<std::string> kVariables = {
    "GIT_OPTIONAL_LOCKS=0",
    "GIT_ALLOW_PROTOCOL=",
    "GIT_NO_LAZY_FETCH=1",
    "GIT_TERMINAL_PROMPT=0",
};

// Ours, behind a user's count of first and GIT_CONFIG_PARAMETERS of
// parameters.
std::vector<std::string> ours(int first, const std::string& parameters = "") {
  std::vector<std::string> entries = {
      "GIT_CONFIG_PARAMETERS=" + parameters + (parameters.empty() ? "" : " ") +
          "'core.fsmonitor=' 'core.hooksPath=/dev/null'",
      "GIT_CONFIG_KEY_" + std::to_string(first) + "=core.fsmonitor",
      "GIT_CONFIG_VALUE_" + std::to_string(first) + "=",
      "GIT_CONFIG_KEY_" + std::to_string(first + 1) + "=core.hooksPath",
      "GIT_CONFIG_VALUE_" + std::to_string(first + 1) + "=/dev/null",
      "GIT_CONFIG_COUNT=" + std::to_string(first + 2),
  };
  entries.insert(entries.end(), kVariables.begin(), kVariables.end());
  return entries;
}

std::vector<std::string> joined(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(GitEnvironmentTest, OursComeAfterTheUsersAndReplaceWhatWouldBeReadInstead) {
  struct Case {
    const char* what;
    std::vector<std::string> inherited;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"plain", {"PATH=/bin", "HOME=/h"}, joined({"PATH=/bin", "HOME=/h"}, ours(0))},
      {"an empty count is none; every copy of a variable we set goes, and stray entries at "
       "our places",
       {"PATH=/bin", "GIT_CONFIG_COUNT=", "GIT_OPTIONAL_LOCKS=1", "GIT_CONFIG_KEY_0=x.y",
        "GIT_ALLOW_PROTOCOL=file:ssh", "GIT_CONFIG_VALUE_1=z", "GIT_ALLOW_PROTOCOL=ext",
        "GIT_NO_LAZY_FETCH=0", "GIT_TERMINAL_PROMPT=1", "HOME=/h"},
       joined({"PATH=/bin", "HOME=/h"}, ours(0))},
      {"the user's entries stay ahead of ours",
       {"GIT_CONFIG_COUNT=1", "GIT_CONFIG_KEY_0=status.showUntrackedFiles", "GIT_CONFIG_VALUE_0=no",
        "GIT_CONFIG_KEY_1=core.fsmonitor", "GIT_CONFIG_VALUE_1=run-me",
        "GIT_CONFIG_PARAMETERS='user.name'='x'"},
       joined({"GIT_CONFIG_KEY_0=status.showUntrackedFiles", "GIT_CONFIG_VALUE_0=no"},
              ours(1, "'user.name'='x'"))},
      {"git reads the first of two copies, and so do we",
       {"GIT_CONFIG_PARAMETERS='status.showuntrackedfiles=no'", "GIT_CONFIG_COUNT=1",
        "GIT_CONFIG_PARAMETERS='user.name'='x'", "GIT_CONFIG_COUNT=5"},
       ours(1, "'status.showuntrackedfiles=no'")},
      {"an entry without \"=\" is no variable and passes on as it is",
       {"GIT_CONFIG_COUNT", "GIT_CONFIG_PARAMETERS", "GIT_ALLOW_PROTOCOL", "GIT_CONFIG_COUNTX=7"},
       joined({"GIT_CONFIG_COUNT", "GIT_CONFIG_PARAMETERS", "GIT_ALLOW_PROTOCOL",
               "GIT_CONFIG_COUNTX=7"},
              ours(0))},
  };
  for (const Case& c : cases) {
    const Result<std::vector<std::string>> environment = gitEnvironment(c.inherited);
    ASSERT_TRUE(environment.ok()) << c.what;
    EXPECT_EQ(environment.value(), c.expected) << c.what;
  }
}

// What git 2.31 and later take as a count, and what they refuse.
TEST(GitEnvironmentTest, TheCountIsReadAsGitReadsIt) {
  struct Case {
    std::string count;
    int taken;  // -1: bogus, -2: too many
  };
  const Case cases[] = {
      {"0", 0},
      {"1", 1},
      {" 1", 1},
      {"\t\n\v\f\r 2", 2},
      {"+1", 1},
      {"-0", 0},
      {"0000000001", 1},
      {"2147483645", 2147483645},
      {"abc", -1},
      {" ", -1},
      {"+", -1},
      {"-", -1},
      {"1 ", -1},
      {"1k", -1},
      {"0x1", -1},
      {"+-1", -1},
      {"-1", -2},
      {"2147483648", -2},
      {"18446744073709551615", -2},
      {"99999999999999999999999", -2},
      {"-99999999999999999999999", -2},
      // Negated modulo 2^64, as strtoul does.
      {"-18446744073709551615", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.count + "]");
    const Result<std::vector<std::string>> environment =
        gitEnvironment({"GIT_CONFIG_COUNT=" + c.count});
    if (c.taken >= 0) {
      ASSERT_TRUE(environment.ok());
      EXPECT_EQ(environment.value(), ours(c.taken));
    } else {
      ASSERT_FALSE(environment.ok());
      EXPECT_EQ(environment.error().prefix, c.taken == -1 ? "bogus count in GIT_CONFIG_COUNT"
                                                          : "too many entries in GIT_CONFIG_COUNT");
    }
  }
}

}  // namespace
}  // namespace vornel
