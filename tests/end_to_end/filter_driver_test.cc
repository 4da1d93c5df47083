// A filter driver is a command: one that a listed repository defines must
// not run while it is listed, by any route git takes to it, while the
// user's own drivers decide a state as they always have. Every tracked file
// is left stat-dirty, as just after an archive is unpacked, so that git
// reads each one through its driver; each decoy is first shown to run under
// plain git status.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"
#include "support/git_home.h"

namespace vornel::testing {
namespace {

class FilterDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeDirectory(dir_ / "marks");
    makeDirectory(dir_ / "store");
    makeDirectory(dir_ / "listed");
    writeScript(dir_ / "mark", "touch \"" + dir_ / "marks" + "/$1\"\n");
    // The user's own: an upper-casing driver, and who commits.
    shell(
        "git config --global filter.up.clean \"sh -c 'tr a-z A-Z'\""
        " && git config --global user.name Test && git config --global user.email t@example.com",
        dir_.path());
  }

  // A clean filter command that leaves the mark `name` and passes the
  // content through.
  std::string decoy(const std::string& name) const {
    return "'\"" + dir_ / "mark" + "\" " + name + "; cat'";
  }
  bool marked(const std::string& name) const {
    return ::access((dir_ / "marks/" + name).c_str(), F_OK) == 0;
  }
  void clearMarks() { shell("rm -f marks/*", dir_.path()); }

  // Every file outside a git directory, in the listed folder and the store,
  // gets a new time: git must read each again to know it is unchanged.
  void makeStatDirty() {
    static int year = 2030;
    shell("find listed store -name .git -prune -o -type f -exec touch -d " +
              std::to_string(year++) + "-01-01 {} +",
          dir_.path());
  }

  // Plain git status in listed/name runs its decoy.
  void expectPlainGitRuns(const std::string& name, const std::string& mark) {
    shell("git status --porcelain >/dev/null 2>&1 || true", dir_ / "listed/" + name);
    EXPECT_TRUE(marked(mark)) << "plain git status ran no driver in " << name;
  }

  // The listing of a folder whose every tracked file looks changed, once
  // plain git status has shown that it runs each repository's decoy,
  // named with the mark it leaves.
  RunResult listAfterPlainGit(const std::vector<std::pair<std::string, std::string>>& decoys) {
    makeStatDirty();
    for (const auto& [name, mark] : decoys) {
      expectPlainGitRuns(name, mark);
      clearMarks();
    }
    makeStatDirty();
    return runProgram(vornel({dir_ / "listed"}));
  }

  // Every program a traced run of `options` executed, by its path; nullopt
  // where strace cannot trace here.
  std::optional<std::vector<std::string>> programsRun(RunOptions options) {
    const std::string trace = dir_ / "trace";
    options.argv[0] = options.program;
    options.argv.insert(options.argv.begin(),
                        {"strace", "-f", "-qq", "-e", "trace=execve", "-o", trace});
    options.program = "/usr/bin/strace";
#ifdef __SANITIZE_ADDRESS__
    // The leak checker cannot run under a tracer, and says so by failing.
    options.env["ASAN_OPTIONS"] = "detect_leaks=0";
#endif
    if (::access(options.program.c_str(), X_OK) != 0 || runProgram(options).exitCode != 0) {
      return std::nullopt;
    }
    RunOptions read;
    read.program = "/bin/cat";
    read.argv = {"cat", trace};
    std::istringstream lines(runProgram(read).out);
    std::vector<std::string> programs;
    for (std::string line; std::getline(lines, line);) {
      const size_t exec = line.find("execve(\"");
      if (exec == std::string::npos || line.find(") = 0") == std::string::npos) continue;
      const size_t from = exec + 8;
      programs.push_back(line.substr(from, line.find('"', from) - from));
    }
    return programs;
  }

  TempDir dir_;
  PrivateGitHome git_;
};

// "git init NAME", its files made by `files`, committed, then `config` run
// in it.
std::string repository(const std::string& name, const std::string& files,
                       const std::string& config) {
  return "git init -q " + name + " && (cd " + name + " && echo one > tracked && " + files +
         " && git add -A && git commit -qm first && " + config + ")";
}

TEST_F(FilterDriverTest, NoDriverARepositoryDefinesRunsByAnyRoute) {
  const std::string attributes = "printf '* filter=evil\\n' > .gitattributes";
  const std::string define = "git config filter.evil.clean ";
  struct Route {
    std::string name;
    std::string files;
    std::string config;
  };
  const Route routes[] = {
      {"top", attributes, define + decoy("top")},
      {"nested-attributes",
       "mkdir sub && echo two > sub/tracked && printf '* filter=evil\\n' > sub/.gitattributes",
       define + decoy("nested-attributes")},
      {"info", "true",
       "mkdir -p .git/info && printf '* filter=evil\\n' > .git/info/attributes && " + define +
           decoy("info")},
      {"include", attributes,
       "git config -f .git/evil.inc filter.evil.clean " + decoy("include") +
           " && git config include.path evil.inc"},
      {"includeif", attributes,
       "git config -f .git/evil.inc filter.evil.clean " + decoy("includeif") +
           " && git config \"includeIf.gitdir:$PWD/.path\" evil.inc"},
      {"old-spelling", attributes,
       "printf '[filter.EVIL]\\n\\tclean = %s\\n' " + decoy("old-spelling") + " >> .git/config"},
      {"capitals", attributes,
       "printf '[Filter \"evil\"]\\n\\tClean = %s\\n' " + decoy("capitals") + " >> .git/config"},
      {"process", attributes,
       "git config filter.evil.process " + decoy("process") +
           " && git config filter.evil.required true"},
      {"required", attributes,
       define + decoy("required") + " && git config filter.evil.required true"},
      {"worktree-config", attributes,
       "git config extensions.worktreeConfig true && git config --worktree filter.evil.clean " +
           decoy("worktree-config")},
      // Registered as gitlinks alone, without a .gitmodules, two deep.
      {"gitlinks",
       "git init -q one && (cd one && echo x > f && " +
           repository("two", attributes, define + decoy("gitlinks")) +
           " && git add -A 2>/dev/null && git commit -qm one)",
       "true"},
  };
  std::string script = "true";
  for (const Route& route : routes) {
    script += " && " + repository(route.name, route.files, route.config);
  }
  // A linked work tree, whose driver is in the common directory's config.
  script += " && cd ../store && " + repository("main", attributes, define + decoy("linked")) +
            " && git -C main worktree add -q ../../listed/linked";
  shell(script, dir_ / "listed");

  std::vector<std::pair<std::string, std::string>> decoys{{"linked", "linked"}};
  for (const Route& route : routes) decoys.emplace_back(route.name, route.name);
  const RunResult result = listAfterPlainGit(decoys);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  std::vector<std::string> names{"linked"};
  for (const Route& route : routes) names.push_back(route.name);
  for (const std::string& name : names) {
    EXPECT_FALSE(marked(name)) << name;
    // The files as they are: unchanged since they were committed.
    EXPECT_EQ(stateOf(result.out, name), kReset) << name;
  }
}

TEST_F(FilterDriverTest, TheUsersOwnDriversStillDecide) {
  // Committed through the user's upper-casing driver: only with it does a
  // lower-case file match what was committed.
  const std::string files = "echo lower > a.txt && printf '*.txt filter=up\\n' > .gitattributes";
  shell(repository("users", files, "true") + " && " +
            repository("redefined", files, "git config filter.up.clean " + decoy("redefined")) +
            // A repository that defines a driver of its own too, and leaves
            // the user's alone.
            " && " +
            repository("beside", files + " && printf 'tracked filter=evil\\n' >> .gitattributes",
                       "git config filter.evil.clean " + decoy("beside")),
        dir_ / "listed");
  const RunResult result = listAfterPlainGit({{"redefined", "redefined"}});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_FALSE(marked("redefined"));
  EXPECT_FALSE(marked("beside"));
  for (const std::string name : {"users", "redefined", "beside"}) {
    EXPECT_EQ(stateOf(result.out, name), kReset) << name;
  }

  // Nothing else ran either: a decoy that leaves no mark is still a
  // program started.
  const std::optional<std::vector<std::string>> programs = programsRun(vornel({dir_ / "listed"}));
  if (programs) {
    for (const std::string& program : *programs) {
      const std::string name = program.substr(program.rfind('/') + 1);
      EXPECT_TRUE(name == "vornel" || name == "git" || name == "sh" || name == "tr") << program;
    }
  }

  // Without the user's driver, the same files differ from what was
  // committed: it is the driver that made them clean.
  shell("git config --global --unset filter.up.clean", dir_.path());
  makeStatDirty();
  const RunResult without = runProgram(vornel({dir_ / "listed"}));
  EXPECT_EQ(stateOf(without.out, "users"), kModified);
  EXPECT_EQ(stateOf(without.out, "redefined"), kModified);
  EXPECT_FALSE(marked("redefined"));
  if (!programs) GTEST_SKIP() << "strace cannot trace here: the programs started were not checked";
}

// Where a repository's own files cannot tell what git takes, git is asked,
// and a nested repository's driver still does not run: a work tree that
// holds a file named HEAD (git could take it for a git directory), a config
// that moves the work tree elsewhere. A file that could block is never
// opened: the listing ends.
TEST_F(FilterDriverTest, WhereTheFilesCannotTellGitIsAsked) {
  const std::string nested = "git init -q one && (cd one && " +
                             repository("two", "printf '* filter=evil\\n' > .gitattributes",
                                        "git config filter.evil.clean " + decoy("nested")) +
                             " && echo x > f && git add -A 2>/dev/null && git commit -qm one)";
  shell(repository("head", "echo ref > HEAD && " + nested, "true") + " && cd ../store && " +
            repository("tree", nested, "true") + " && mkdir ../listed/moved" +
            " && mv tree/.git ../listed/moved/.git" +
            " && git -C ../listed/moved config core.worktree \"$PWD/tree\"" +
            " && cd ../listed && " +
            repository("fifos", "true", "mkfifo .git/config.worktree HEAD"),
        dir_ / "listed");
  const RunResult result = listAfterPlainGit({{"head", "nested"}, {"moved", "nested"}});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_FALSE(marked("nested"));
  EXPECT_EQ(stateOf(result.out, "head"), kReset);
  EXPECT_EQ(stateOf(result.out, "moved"), kReset);
  EXPECT_EQ(stateOf(result.out, "fifos"), kReset);  // git lists no FIFO
}

// A driver's name may hold "=", which only the newer form of a setting can
// carry: git before 2.31 refuses that form, and the listing fails there
// rather than run the driver.
TEST_F(FilterDriverTest, ADriverNameWithAnEqualsSignRunsNothing) {
  shell(repository("r", "printf '* filter=a=b\\n' > .gitattributes",
                   "git config filter.a=b.clean " + decoy("r")),
        dir_ / "listed");
  const RunResult result = listAfterPlainGit({{"r", "r"}});
  EXPECT_FALSE(marked("r"));
  EXPECT_EQ(result.err, "");
  if (gitIsAtLeast(2, 31)) {
    EXPECT_EQ(stateOf(result.out, "r"), kReset);
    EXPECT_EQ(result.exitCode, 0);
  } else {
    EXPECT_EQ(result.out, header(4) + "Error running `git status` command: exit status 128\n");
    EXPECT_EQ(result.exitCode, 1);
  }
}

// git-lfs, a driver of the user's, runs the commands of an extension it
// finds in git's config: one the repository defines runs no more. git-lfs
// then fails for lack of a command, and so does the listing.
TEST_F(FilterDriverTest, AGitLfsExtensionOfTheRepositorysRunsNothing) {
  if (::access("/usr/bin/git-lfs", X_OK) != 0) GTEST_SKIP() << "git-lfs is not installed";
  // git-lfs splits the command itself, with no shell.
  shell("git lfs install >/dev/null && " +
            repository("r", "printf '*.bin filter=lfs -text\\n' > .gitattributes && echo d > a.bin",
                       "git config lfs.extension.evil.clean '" + dir_ / "mark" +
                           " r' && git config lfs.extension.evil.smudge cat"
                           " && git config lfs.extension.evil.priority 0"),
        dir_ / "listed");
  const RunResult result = listAfterPlainGit({{"r", "r"}});
  EXPECT_FALSE(marked("r"));
  EXPECT_EQ(result.out, header(4) + "Error running `git status` command: exit status 128\n");
  EXPECT_EQ(result.exitCode, 1);
}

// What the listing asks git: a repository whose files show no driver and
// no gitlink costs its status query alone, and so does one whose gitlinks
// lead to such repositories; one that defines a driver is asked about its
// config first. A stand-in git notes where it ran and with what.
TEST_F(FilterDriverTest, GitIsAskedOnlyWhereADriverCouldRun) {
  const std::string realGit = [] {
    RunOptions which;
    which.program = "/bin/sh";
    which.argv = {"sh", "-c", "command -v git"};
    std::string path = runProgram(which).out;
    return path.substr(0, path.find('\n'));
  }();
  makeDirectory(dir_ / "bin");
  const std::string log = dir_ / "log";
  writeScript(dir_ / "bin/git",
              "echo \"${PWD##*/} $*\" >> '" + log + "'\nexec '" + realGit + "' \"$@\"\n");
  shell(repository("plain", "true", "echo new > untracked") + " && " +
            repository("driver", "true", "git config filter.evil.clean " + decoy("driver")) +
            " && " +
            repository("gitlink",
                       "git init -q one && (cd one && echo x > f && git add f && git commit -qm o)",
                       "echo changed > one/f"),
        dir_ / "listed");

  RunOptions options = vornel({dir_ / "listed"});
  options.env["PATH"] = dir_ / "bin:/usr/bin:/bin";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  // The states plain git gives.
  EXPECT_EQ(stateOf(result.out, "plain"), kUntracked);
  EXPECT_EQ(stateOf(result.out, "driver"), kReset);
  EXPECT_EQ(stateOf(result.out, "gitlink"), kModified);

  RunOptions read;
  read.program = "/bin/cat";
  read.argv = {"cat", log};
  std::istringstream lines(runProgram(read).out);
  std::vector<std::string> asked;
  for (std::string line; std::getline(lines, line);) {
    // git's own children in the gitlink's repository are git's business.
    if (line.compare(0, 4, "one ") != 0) asked.push_back(line);
  }
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "driver config --list --show-scope -z", "driver status --porcelain",
                       "gitlink status --porcelain", "plain status --porcelain"}));
}

}  // namespace
}  // namespace vornel::testing
