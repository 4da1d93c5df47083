#include "repo/git_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornel {
namespace {

const std::vector<std::string> kOurs = {
    "GIT_CONFIG_PARAMETERS='core.fsmonitor=' 'core.hooksPath=/dev/null'",
    "GIT_CONFIG_KEY_0=core.fsmonitor",
    "GIT_CONFIG_VALUE_0=",
    "GIT_CONFIG_KEY_1=core.hooksPath",
    "GIT_CONFIG_VALUE_1=/dev/null",
    "GIT_CONFIG_COUNT=2",
    "GIT_OPTIONAL_LOCKS=0",
};

TEST(GitEnvironmentTest, OursComeAfterTheUsersAndReplaceWhatWouldBeReadInstead) {
  struct Case {
    std::vector<std::string> inherited;
    std::vector<std::string> expected;
  };
  std::vector<std::string> plain = {"PATH=/bin", "HOME=/h"};
  plain.insert(plain.end(), kOurs.begin(), kOurs.end());
  const Case cases[] = {
      {{"PATH=/bin", "HOME=/h"}, plain},
      // An empty count is none; our locks setting and stray entries at our
      // places go.
      {{"PATH=/bin", "GIT_CONFIG_COUNT=", "GIT_OPTIONAL_LOCKS=1", "GIT_CONFIG_KEY_0=x.y",
        "GIT_CONFIG_VALUE_1=z", "HOME=/h"},
       plain},
      {{"GIT_CONFIG_COUNT=1", "GIT_CONFIG_KEY_0=status.showUntrackedFiles", "GIT_CONFIG_VALUE_0=no",
        "GIT_CONFIG_KEY_1=core.fsmonitor", "GIT_CONFIG_VALUE_1=run-me",
        "GIT_CONFIG_PARAMETERS='user.name'='x'"},
       {"GIT_CONFIG_KEY_0=status.showUntrackedFiles", "GIT_CONFIG_VALUE_0=no",
        "GIT_CONFIG_PARAMETERS='user.name'='x' 'core.fsmonitor=' 'core.hooksPath=/dev/null'",
        "GIT_CONFIG_KEY_1=core.fsmonitor", "GIT_CONFIG_VALUE_1=", "GIT_CONFIG_KEY_2=core.hooksPath",
        "GIT_CONFIG_VALUE_2=/dev/null", "GIT_CONFIG_COUNT=3", "GIT_OPTIONAL_LOCKS=0"}},
  };
  for (const Case& c : cases) {
    const Result<std::vector<std::string>> environment = gitEnvironment(c.inherited);
    ASSERT_TRUE(environment.ok());
    EXPECT_EQ(environment.value(), c.expected);
  }
}

TEST(GitEnvironmentTest, ACountThatIsNoNumberIsRefused) {
  for (const std::string count : {"abc", "-1", " 1", "1k", "+1", "1234567890"}) {
    const Result<std::vector<std::string>> environment =
        gitEnvironment({"GIT_CONFIG_COUNT=" + count});
    ASSERT_FALSE(environment.ok()) << count;
    EXPECT_EQ(environment.error().prefix, "bogus count in GIT_CONFIG_COUNT");
  }
}

}  // namespace
}  // namespace vornel
