// A listed folder is not the user's to vouch for: a repository in it must
// not get git to run a command of its choosing while it is listed. Each
// sentinel repository names a command that leaves a mark; each test first
// shows that plain `git status` there does run it, so that it cannot pass
// for a repository that never would.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "end_to_end/table_text.h"
#include "support/fixture.h"
#include "support/git_home.h"
#include "support/run_program.h"

namespace vornel::testing {
namespace {

const std::string kReset = "\x1b[0m";
const std::string kUntracked = "\x1b[34mUntracked Files" + kReset;

class UntrustedRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeDirectory(dir_ / "marks");
    makeDirectory(dir_ / "store");
    makeDirectory(dir_ / "listed");
    writeScript(dir_ / "mark", "touch \"" + dir_ / "marks" + "/$1\"\n");
  }

  // A repository listed/name with one committed file; with a gitdir given,
  // its .git is a file pointing there, outside the listed folder.
  void makeRepository(const std::string& name, const std::string& gitDirectory = "") {
    const std::string separate =
        gitDirectory.empty() ? "" : " --separate-git-dir=\"" + gitDirectory + "\"";
    shell("git init -q" + separate + " " + name + " && cd " + name +
              " && git config user.name Test && git config user.email t@example.com"
              " && echo one > tracked && git add tracked && git commit -qm first",
          dir_ / "listed");
  }

  // The repository's git directory, wherever its .git leads.
  std::string gitDirectoryOf(const std::string& name) {
    shell("git rev-parse --absolute-git-dir > \"" + dir_ / "gitdir" + "\"",
          dir_ / "listed/" + name);
    std::string path = readAll(dir_ / "gitdir");
    path.pop_back();  // the line feed
    return path;
  }

  bool marked(const std::string& name) {
    return ::access((dir_ / "marks/" + name).c_str(), F_OK) == 0;
  }
  void clearMark(const std::string& name) { ::unlink((dir_ / "marks/" + name).c_str()); }

  // Gives the tracked file a new modification time, so that the next
  // status finds its index entry stale and, when it may, writes the index.
  void touchTracked(const std::string& name, int64_t seconds) {
    setModified(dir_ / "listed/" + name + "/tracked", seconds);
  }

  RunResult list(const std::map<std::string, std::optional<std::string>>& env = {}) {
    RunOptions options = vornel({dir_ / "listed"});
    for (const auto& [name, value] : env) options.env[name] = value;
    return runProgram(options);
  }

  static std::string readAll(const std::string& path) {
    RunOptions options;
    options.program = "/bin/cat";
    options.argv = {"cat", path};
    return runProgram(options).out;
  }

  // The Git State cell of the row for name.
  static std::string stateOf(const std::string& listing, const std::string& name) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      const size_t start = line.find('\t');
      if (start == std::string::npos) continue;
      const std::string cell = line.substr(start + 1, name.size() + 1);
      if (cell != name + " " && cell != name + "\t") continue;
      return line.substr(line.rfind('\t') + 1);
    }
    return "(no row)";
  }

  TempDir dir_;
  PrivateGitHome git_;  // git reads no configuration of the machine's or the user's
};

TEST_F(UntrustedRepositoryTest, NoFileSystemMonitorCommandRuns) {
  makeRepository("direct");
  makeRepository("through-file", dir_ / "store/through-file.git");
  for (const std::string name : {"direct", "through-file"}) {
    shell("git config core.fsmonitor \"" + dir_ / "mark" + " fsmonitor-" + name + "\"",
          dir_ / "listed/" + name);
    shell("git status --porcelain >/dev/null 2>&1", dir_ / "listed/" + name);
    ASSERT_TRUE(marked("fsmonitor-" + name)) << "plain git status ran no fsmonitor in " << name;
    clearMark("fsmonitor-" + name);
  }
  const RunResult result = list();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  for (const std::string name : {"direct", "through-file"}) {
    EXPECT_FALSE(marked("fsmonitor-" + name)) << name;
    EXPECT_EQ(stateOf(result.out, name), kReset) << name;
  }
}

TEST_F(UntrustedRepositoryTest, NoHookRunsAndTheIndexIsLeftAlone) {
  makeRepository("in-hooks");
  makeRepository("hooks-path");
  makeRepository("through-file", dir_ / "store/through-file.git");
  // A post-index-change hook where git looks by default, and one under a
  // core.hooksPath the repository names.
  for (const std::string name : {"in-hooks", "through-file"}) {
    writeScript(gitDirectoryOf(name) + "/hooks/post-index-change",
                "\"" + dir_ / "mark" + "\" hook-" + name + "\n");
  }
  makeDirectory(dir_ / "store/hooks");
  writeScript(dir_ / "store/hooks/post-index-change",
              "\"" + dir_ / "mark" + "\" hook-hooks-path\n");
  shell("git config core.hooksPath \"" + dir_ / "store/hooks" + "\"", dir_ / "listed/hooks-path");

  const std::string names[] = {"in-hooks", "hooks-path", "through-file"};
  for (const std::string& name : names) {
    touchTracked(name, utcInstant(2020, 1, 1, 0, 0));
    shell("git status --porcelain >/dev/null 2>&1", dir_ / "listed/" + name);
    ASSERT_TRUE(marked("hook-" + name)) << "plain git status ran no hook in " << name;
    clearMark("hook-" + name);
    touchTracked(name, utcInstant(2021, 1, 1, 0, 0));  // stale once more
  }
  struct stat before[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(::stat((gitDirectoryOf(names[i]) + "/index").c_str(), &before[i]), 0);
  }
  const RunResult result = list();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  for (int i = 0; i < 3; ++i) {
    const std::string& name = names[i];
    EXPECT_FALSE(marked("hook-" + name)) << name;
    EXPECT_EQ(stateOf(result.out, name), kReset) << name;
    // Not rewritten: no lock taken, nothing in the way of the user's commit.
    struct stat after;
    ASSERT_EQ(::stat((gitDirectoryOf(name) + "/index").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before[i].st_ino) << name;
    EXPECT_EQ(after.st_mtim.tv_nsec, before[i].st_mtim.tv_nsec) << name;
  }
}

TEST_F(UntrustedRepositoryTest, TheUsersOwnConfigEntriesStillApply) {
  makeRepository("sentinel");
  shell("git config core.fsmonitor \"" + dir_ / "mark" + " fsmonitor\"", dir_ / "listed/sentinel");
  makeRepository("untracked");
  writeFile(dir_ / "listed/untracked/new");
  EXPECT_EQ(stateOf(list().out, "untracked"), kUntracked);

  // An entry handed down by `git -c`, which every git reads.
  const RunResult handedDown = list({{"GIT_CONFIG_PARAMETERS", "'status.showuntrackedfiles=no'"}});
  EXPECT_EQ(handedDown.err, "");
  EXPECT_EQ(handedDown.exitCode, 0) << handedDown.out;
  EXPECT_EQ(stateOf(handedDown.out, "untracked"), kReset);
  EXPECT_FALSE(marked("fsmonitor"));

  if (!gitIsAtLeast(2, 31)) GTEST_SKIP() << "git before 2.31 reads no GIT_CONFIG_COUNT";
  // One entry of the user's, and a stray one past their count, where ours go.
  const RunResult result = list({{"GIT_CONFIG_COUNT", "1"},
                                 {"GIT_CONFIG_KEY_0", "status.showUntrackedFiles"},
                                 {"GIT_CONFIG_VALUE_0", "no"},
                                 {"GIT_CONFIG_KEY_1", "core.fsmonitor"},
                                 {"GIT_CONFIG_VALUE_1", dir_ / "mark" + " fsmonitor"}});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(stateOf(result.out, "untracked"), kReset);
  EXPECT_FALSE(marked("fsmonitor"));
}

TEST_F(UntrustedRepositoryTest, ACountThatIsNoNumberStopsTheListingBeforeGitRuns) {
  makeRepository("sentinel");
  shell("git config core.fsmonitor \"" + dir_ / "mark" + " fsmonitor\"", dir_ / "listed/sentinel");
  // git itself refuses these, or reads " 1" as 1; ours could not be added
  // behind an unknown number of the user's.
  for (const std::string count : {"abc", "-1", " 1", "1k", "1234567890"}) {
    SCOPED_TRACE("[" + count + "]");
    const RunResult result = list({{"GIT_CONFIG_COUNT", count},
                                   {"GIT_CONFIG_KEY_0", "core.fsmonitor"},
                                   {"GIT_CONFIG_VALUE_0", dir_ / "mark" + " fsmonitor"}});
    EXPECT_EQ(result.out,
              header(8) + "Error running `git status` command: bogus count in GIT_CONFIG_COUNT\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(marked("fsmonitor"));
  }
  // An empty count is no count, as git takes it.
  const RunResult empty = list({{"GIT_CONFIG_COUNT", ""}});
  EXPECT_EQ(empty.exitCode, 0) << empty.out;
  EXPECT_EQ(stateOf(empty.out, "sentinel"), kReset);
  EXPECT_FALSE(marked("fsmonitor"));
}

}  // namespace
}  // namespace vornel::testing
