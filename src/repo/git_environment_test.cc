/*
 * Checks the vector that gitEnvironment returns, in most tests as a whole, so that order,
 * duplicates and leftovers count as much as values. Expected lists are put together by joined(),
 * from the inherited entries that should survive and the added ones that ours() spells out. Four
 * of the tests go through environmentFor(), which fails a test when the working directory is asked
 * for; the last one supplies its own directory and counts the requests.
 */
#include "repo/git_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornel {
namespace {

// In the order gitEnvironment appends them: whole vectors are compared, so a reordering there has
// to be repeated here.
const std::vector<std::string> kVariables = {
    "GIT_OPTIONAL_LOCKS=0",
    "GIT_ALLOW_PROTOCOL=",
    "GIT_NO_LAZY_FETCH=1",
    "GIT_TERMINAL_PROMPT=0",
};

// Holds no colon, so it is its own ceiling, unshortened.
const char* const kListed = "/home/u/projects";

// Ours, behind a user's count of first, GIT_CONFIG_PARAMETERS of
// parameters and GIT_CEILING_DIRECTORIES of ceilings.
std::vector<std::string> ours(int first, const std::string& parameters = "",
                              const std::string& ceilings = "") {
  // ours(1) gives keys and values 1, 2 and 3 and a count of 4: at(3) is one past our last index,
  // which is the new total.
  const auto at = [first](int i) { return std::to_string(first + i); };
  // The space that parts the user's parameters from ours is there only when the user has some.
  std::vector<std::string> entries = {
      "GIT_CONFIG_PARAMETERS=" + parameters + (parameters.empty() ? "" : " ") +
          "'core.fsmonitor=' 'core.hooksPath=/dev/null' "
          "'fetch.recurseSubmodules=off-while-listing'",
      "GIT_CONFIG_KEY_" + at(0) + "=core.fsmonitor",
      "GIT_CONFIG_VALUE_" + at(0) + "=",
      "GIT_CONFIG_KEY_" + at(1) + "=core.hooksPath",
      "GIT_CONFIG_VALUE_" + at(1) + "=/dev/null",
      "GIT_CONFIG_KEY_" + at(2) + "=fetch.recurseSubmodules",
      "GIT_CONFIG_VALUE_" + at(2) + "=off-while-listing",
      "GIT_CONFIG_COUNT=" + at(3),
  };
  entries.insert(entries.end(), kVariables.begin(), kVariables.end());
  // Last, as gitEnvironment adds it; the ceiling test relies on that when it looks at back().
  entries.push_back("GIT_CEILING_DIRECTORIES=" + ceilings + (ceilings.empty() ? "" : ":") +
                    kListed);
  return entries;
}

// The environment for inherited, listing kListed from a working directory
// that must not be asked for.
Result<std::vector<std::string>> environmentFor(const std::vector<std::string>& inherited,
                                                const std::string& listed = kListed) {
  // ADD_FAILURE marks the test failed without stopping it, so an error is returned as well, which
  // ends the making of the environment.
  return gitEnvironment(inherited, {listed, []() -> Result<std::string> {
                                      ADD_FAILURE() << "the working directory was asked for";
                                      return plainError("not asked");
                                    }});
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
  // Our three settings take the places from the user's count on. With an empty count these are 0
  // to 2, so the stray GIT_CONFIG_KEY_0 and GIT_CONFIG_VALUE_1 go; with a count of 1 they are 1 to
  // 3, so the user's pair 0 stays and the run-me pair at 1 goes. Of the counts 1 and 5 the first
  // holds, which makes the total 4, and neither copy is left behind.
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
    const Result<std::vector<std::string>> environment = environmentFor(c.inherited);
    // value() below needs a result, so a refusal ends the test here instead of moving on to the
    // next case.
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
  // The limit is INT_MAX less our three settings: 2147483644 passes and makes a total of
  // 2147483647, one more is refused. "0x1" stops being digits at the x and "+-1" has a second
  // sign, so both are bogus. "-1" is a well-formed number that wraps to 2^64 - 1, hence too many
  // rather than bogus. On overflow the largest number stands and the minus is ignored, so the long
  // negative value is too many as well.
  const Case cases[] = {
      {"0", 0},
      {"1", 1},
      {" 1", 1},
      {"\t\n\v\f\r 2", 2},
      {"+1", 1},
      {"-0", 0},
      {"0000000001", 1},
      {"2147483644", 2147483644},
      {"abc", -1},
      {" ", -1},
      {"+", -1},
      {"-", -1},
      {"1 ", -1},
      {"1k", -1},
      {"0x1", -1},
      {"+-1", -1},
      {"-1", -2},
      // Ours would take the count past what git counts to.
      {"2147483645", -2},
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
        environmentFor({"GIT_CONFIG_COUNT=" + c.count});
    if (c.taken >= 0) {
      ASSERT_TRUE(environment.ok());
      // For the largest accepted count the sum inside ours(), 2147483644 + 3, still just fits an
      // int.
      EXPECT_EQ(environment.value(), ours(c.taken));
    } else {
      ASSERT_FALSE(environment.ok());
      EXPECT_EQ(environment.error().prefix, c.taken == -1 ? "bogus count in GIT_CONFIG_COUNT"
                                                          : "too many entries in GIT_CONFIG_COUNT");
    }
  }
}

TEST(GitEnvironmentTest, NoRepositoryOfTheCallersAnswers) {
  // Holds each name in kCallersRepository, so a name added there needs an entry here to be
  // covered. GIT_DIR comes twice because later copies must go too. The relative GIT_PREFIX must
  // not cause a request for the working directory, which environmentFor() would report.
  const std::vector<std::string> callers = {
      "GIT_DIR=/other/.git",
      "GIT_WORK_TREE=/other",
      "GIT_INDEX_FILE=/other/.git/index",
      "GIT_OBJECT_DIRECTORY=/other/.git/objects",
      "GIT_ALTERNATE_OBJECT_DIRECTORIES=/other/.git/objects",
      "GIT_COMMON_DIR=/other/.git",
      "GIT_IMPLICIT_WORK_TREE=0",
      "GIT_CONFIG=/other/.git/config",
      "GIT_GRAFT_FILE=/other/.git/info/grafts",
      "GIT_NO_REPLACE_OBJECTS=1",
      "GIT_REPLACE_REF_BASE=refs/other/",
      "GIT_PREFIX=sub/",
      "GIT_INTERNAL_SUPER_PREFIX=sub/",
      "GIT_SHALLOW_FILE=/other/.git/shallow",
      "GIT_DIR=/second/copy",
  };
  std::vector<std::string> inherited = {"PATH=/bin"};
  inherited.insert(inherited.end(), callers.begin(), callers.end());
  // Names that only begin like theirs are someone else's.
  inherited.push_back("GIT_DIRECTORY=/kept");
  const Result<std::vector<std::string>> environment = environmentFor(inherited);
  ASSERT_TRUE(environment.ok());
  EXPECT_EQ(environment.value(), joined({"PATH=/bin", "GIT_DIRECTORY=/kept"}, ours(0)));
}

TEST(GitEnvironmentTest, GitClimbsNoHigherThanTheListedDirectory) {
  struct Case {
    const char* what;
    std::vector<std::string> inherited;
    std::string listed;
    std::string ceilings;  // the whole value
  };
  // The cut falls at the last slash before the first colon. In "/home/u:1/projects/x" the colon is
  // at index 7 and that slash at 5, which leaves "/home"; in "/a:b/c" the slash is at 0, and the
  // root is given rather than an empty string, which would name no directory.
  const Case cases[] = {
      {"alone", {}, "/home/u/projects", "/home/u/projects"},
      {"after the user's first copy",
       {"GIT_CEILING_DIRECTORIES=/net:/mnt", "GIT_CEILING_DIRECTORIES=/second"},
       "/home/u/projects",
       "/net:/mnt:/home/u/projects"},
      {"an empty copy adds no empty entry", {"GIT_CEILING_DIRECTORIES="}, "/p", "/p"},
      {"the root", {}, "/", "/"},
      // git splits the list at ":": the deepest directory above that it can
      // name stands in.
      {"a colon in the listed name", {}, "/home/u/a:b", "/home/u"},
      {"a colon higher up", {}, "/home/u:1/projects/x", "/home"},
      {"a colon under the root", {}, "/a:b/c", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::vector<std::string>> environment = environmentFor(c.inherited, c.listed);
    ASSERT_TRUE(environment.ok());
    EXPECT_EQ(environment.value().back(), "GIT_CEILING_DIRECTORIES=" + c.ceilings);
    // The inherited entries here are ceilings alone, so nothing of the user's may remain as an
    // entry of its own; a second copy left in place would make the vector one longer.
    EXPECT_EQ(environment.value().size(), ours(0).size());
  }
}

// How each variable is read is path_variables_test.cc's; here, that every
// copy is made in its place, and the start asked for once, only when needed.
TEST(GitEnvironmentTest, RelativePathsAreTakenFromWhereTheRunBegan) {
  struct Case {
    const char* what;
    // What the callback answers; empty stands for a case in which it must not be called.
    std::string working;
    std::vector<std::string> inherited;
    std::vector<std::string> expected;  // the user's entries, before ours
  };
  // An empty element of PATH means the working directory, so ":/b" becomes "/start:/b".
  // LD_PRELOAD=libx.so stays because a name without a slash is searched for by the loader, not
  // opened relative to a directory. NOTPATH and PATHS only resemble a path variable's name.
  const Case cases[] = {
      {"every copy, in its place",
       "/start",
       {"HOME=h", "OTHER=x", "HOME=/abs", "LD_LIBRARY_PATH=/l", "LD_LIBRARY_PATH=l", "PATH=:/b"},
       {"HOME=/start/h", "OTHER=x", "HOME=/abs", "LD_LIBRARY_PATH=/l", "LD_LIBRARY_PATH=/start/l",
        "PATH=/start:/b"}},
      {"absolute, empty and unrelated values stay, unasked",
       "",
       {"HOME=/h", "XDG_CONFIG_HOME=", "PATH=/usr/bin:/bin", "LD_PRELOAD=libx.so",
        "GCONV_PATH=::", "LD_LIBRARY_PATH=", "LANG=C", "NOTPATH=x", "PATHS=x"},
       {"HOME=/h", "XDG_CONFIG_HOME=", "PATH=/usr/bin:/bin", "LD_PRELOAD=libx.so",
        "GCONV_PATH=::", "LD_LIBRARY_PATH=", "LANG=C", "NOTPATH=x", "PATHS=x"}},
      {"an empty value its reader takes as the working directory",
       "/start",
       {"LD_DEBUG_OUTPUT="},
       {"LD_DEBUG_OUTPUT=/start/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    const Result<std::vector<std::string>> environment =
        gitEnvironment(c.inherited, {kListed, [&]() -> Result<std::string> {
                                       ++asked;
                                       return c.working;
                                     }});
    ASSERT_TRUE(environment.ok());
    EXPECT_EQ(environment.value(), joined(c.expected, ours(0)));
    // The first case has three entries that need the directory, HOME=h, LD_LIBRARY_PATH=l and
    // PATH=:/b, yet one request must serve them all.
    EXPECT_EQ(asked, c.working.empty() ? 0 : 1);
  }
  // Where the run began cannot be told: no path is guessed.
  const Result<std::vector<std::string>> failed = gitEnvironment(
      {"HOME=h"}, {kListed, [] { return Result<std::string>(syscallError("getwd", ENOENT)); }});
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().prefix, "getwd: no such file or directory");
}

}  // namespace
}  // namespace vornel
