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

#include "support/git_home.h"
#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"

namespace vornel::testing {
namespace {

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

  // An entry handed down by `git -c`, which every git reads; git takes the
  // first of two copies, and an entry without "=" is no copy at all.
  RunOptions options = vornel({dir_ / "listed"});
  options.env["GIT_CONFIG_PARAMETERS"] = "'status.showuntrackedfiles=no'";
  options.rawEnv = {"GIT_CONFIG_PARAMETERS='status.showuntrackedfiles=normal'",
                    "GIT_CONFIG_PARAMETERS", "GIT_CONFIG_COUNT"};
  const RunResult handedDown = runProgram(options);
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

TEST_F(UntrustedRepositoryTest, TheCountIsTakenAsGitTakesIt) {
  makeRepository("untracked");
  writeFile(dir_ / "listed/untracked/new");
  shell("git config core.fsmonitor \"" + dir_ / "mark" + " fsmonitor\"", dir_ / "listed/untracked");
  struct Case {
    std::string count;
    std::string refusal;  // empty: taken, and the user's one entry applies
  };
  const Case cases[] = {
      {" 1", ""},
      {"+1", ""},
      {"0000000001", ""},
      {"abc", "bogus count in GIT_CONFIG_COUNT"},
      {"1k", "bogus count in GIT_CONFIG_COUNT"},
      {"-1", "too many entries in GIT_CONFIG_COUNT"},
      {"2147483648", "too many entries in GIT_CONFIG_COUNT"},
  };
  const bool gitReadsCounts = gitIsAtLeast(2, 31);
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.count + "]");
    const std::string variables = "GIT_CONFIG_COUNT='" + c.count +
                                  "' GIT_CONFIG_KEY_0=status.showUntrackedFiles"
                                  " GIT_CONFIG_VALUE_0=no ";
    if (gitReadsCounts) {
      // Plain git's own verdict on this count, which ours must match.
      const std::string verdict = dir_ / "verdict";
      const std::string status =
          variables + "git status --porcelain >/dev/null 2>\"" + verdict + "\"";
      shell(c.refusal.empty()
                ? status
                : "! " + status + " && grep -q '" + c.refusal + "' \"" + verdict + "\"",
            dir_ / "listed/untracked");
      clearMark("fsmonitor");
    }
    const RunResult result = list({{"GIT_CONFIG_COUNT", c.count},
                                   {"GIT_CONFIG_KEY_0", "status.showUntrackedFiles"},
                                   {"GIT_CONFIG_VALUE_0", "no"}});
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(marked("fsmonitor"));
    if (c.refusal.empty()) {
      EXPECT_EQ(result.exitCode, 0) << result.out;
      if (gitReadsCounts) {
        EXPECT_EQ(stateOf(result.out, "untracked"), kReset);
      }
    } else {
      EXPECT_EQ(result.out, header(9) + "Error running `git status` command: " + c.refusal + "\n");
      EXPECT_EQ(result.exitCode, 1);
    }
  }
  // An empty count is no count, as git takes it.
  const RunResult empty = list({{"GIT_CONFIG_COUNT", ""}});
  EXPECT_EQ(empty.exitCode, 0) << empty.out;
  EXPECT_EQ(stateOf(empty.out, "untracked"), kUntracked);
  EXPECT_FALSE(marked("fsmonitor"));
  if (!gitReadsCounts) {
    GTEST_SKIP() << "git before 2.31 reads no GIT_CONFIG_COUNT: plain git's verdict on each "
                    "count, and the user's entry behind a count taken, were not checked";
  }
}

// A partial clone that misses an object makes git status fetch it, by a
// command the repository's own config names.
TEST_F(UntrustedRepositoryTest, AMissingObjectReachesNoTransport) {
  struct Route {
    std::string name;
    std::string url;
    std::string key;
    std::string value;
  };
  const std::string mark = dir_ / "mark";
  const Route routes[] = {
      {"uploadpack", "/nowhere", "remote.origin.uploadpack", mark + " uploadpack; false"},
      {"ext", "ext::" + mark + " ext", "protocol.ext.allow", "always"},
      {"ssh", "ssh://example.invalid/x", "core.sshCommand", mark + " ssh; false"},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    const std::string listed = dir_ / route.name;
    makeDirectory(listed);
    shell(
        "git init -q r && cd r && echo a > a && git add a"
        " && git -c user.name=T -c user.email=t@example.com commit -qm first"
        " && tree=$(git rev-parse HEAD^{tree}) && rm .git/objects/$(echo $tree | cut -c1-2)/$("
        "echo $tree | cut -c3-)"
        " && git config core.repositoryformatversion 1"
        " && git config extensions.partialClone origin"
        " && git config remote.origin.promisor true"
        " && git config remote.origin.url '" +
            route.url + "' && git config " + route.key + " '" + route.value + "'",
        listed);
    // Before 2.39.4 the fetch git starts records its filter in the config
    // before its transport is refused; the config is put back after plain
    // git status, so that the listing's own writing would show.
    const std::string config = "'" + dir_ / "config" + "'";
    shell("cp .git/config " + config + " && { git status --porcelain >/dev/null 2>&1 || true; }",
          listed + "/r");
    ASSERT_TRUE(marked(route.name)) << "plain git status reached no transport";
    clearMark(route.name);
    shell("cp " + config + " .git/config", listed + "/r");

    const RunResult result = runProgram(vornel({listed}));
    EXPECT_FALSE(marked(route.name));
    EXPECT_NO_THROW(shell("cmp " + config + " .git/config", listed + "/r"));
    // git cannot read the tree it may not fetch: a failing repository. Up
    // to 2.30 git hands the missing ids to a `git fetch` child, which may
    // have ended, refusing, before they were written: git then dies of
    // SIGPIPE, as plain git status does.
    const std::string failed = header(4) + "Error running `git status` command: ";
    EXPECT_TRUE(result.out == failed + "exit status 128\n" ||
                result.out == failed + "signal: broken pipe\n")
        << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 1);
  }
}

// Nothing under the listed folder changes, git's own files included:
// neither their content nor their times. A twin of each repository shows
// that plain git status would have written there.
TEST_F(UntrustedRepositoryTest, AListingWritesNothing) {
  // Several kinds of repository, each with a stale index entry (a tracked
  // file touched since) and an untracked file, so git would refresh and
  // store its index.
  const auto makeRepositories = [&](const std::string& folder) {
    makeDirectory(folder);
    const std::string commit = "git -c user.name=T -c user.email=t@example.com commit -qm first";
    const std::string init =
        "git init -q \"$1\" && cd \"$1\" && echo one > tracked"
        " && git add tracked && " +
        commit + " && echo new > untracked";
    writeScript(folder + "/.make", init + "\n");
    shell(
        "./.make plain"
        " && ./.make ucache && git -C ucache config core.untrackedCache true"
        " && git -C ucache update-index --untracked-cache"
        " && ./.make v4 && git -C v4 update-index --index-version 4"
        " && ./.make sub && ./.make super"
        " && git -C super -c protocol.file.allow=always submodule add -q ../sub sub"
        " && git -C super -c user.name=T -c user.email=t@example.com commit -qm sub"
        " && ./.make main && git -C main worktree add -q ../linked"
        " && touch -d 2030-01-01 */tracked super/sub/tracked linked/tracked"
        " && echo new > linked/untracked && rm .make",
        folder);
  };
  // Every file and directory, with its inode, time to the nanosecond, size
  // and content.
  const auto snapshot = [&](const std::string& folder) {
    const std::string file = dir_ / "snapshot";
    shell(
        "{ find . -printf '%y %i %T@ %s %p\\n'; find . -type f -exec md5sum {} +; }"
        " | LC_ALL=C sort > \"" +
            file + "\"",
        folder);
    return readAll(file);
  };

  const std::string twin = dir_ / "twin";
  makeRepositories(twin);
  for (const std::string name : {"plain", "ucache", "v4", "super", "main", "linked"}) {
    const std::string before = snapshot(twin);
    shell("git status --porcelain >/dev/null", twin + "/" + name);
    EXPECT_NE(snapshot(twin), before) << "plain git status wrote nothing for " << name;
  }

  const std::string listed = dir_ / "repositories";
  makeRepositories(listed);
  const std::string before = snapshot(listed);
  const RunResult result = runProgram(vornel({listed}));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(stateOf(result.out, "plain"), kUntracked);
  EXPECT_EQ(snapshot(listed), before);
}

}  // namespace
}  // namespace vornel::testing
