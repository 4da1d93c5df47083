// The Git State column: real git in real repositories, and stand-in git
// programs for what real git does not print or cannot easily be made to do.

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"
#include "support/git_home.h"

namespace vornel::testing {
namespace {

const int64_t kApril5 = utcInstant(2023, 4, 5, 12, 0);
const std::string kNotFound =
    "Error running `git status` command: exec: \"git\": executable file not found in $PATH\n";

class RepositoryTest : public ::testing::Test {
 protected:
  // The table's expected text for dir: every entry a directory 0755 dated
  // 2023-04-05, with the given states (empty for none), in directory order.
  static std::string table(const std::string& dir,
                           const std::map<std::string, std::string>& states) {
    size_t width = 0;
    for (const auto& [name, state] : states) width = std::max(width, name.size());
    std::string text = header(width);
    for (const std::string& name : directoryOrder(dir)) {
      struct stat status;
      EXPECT_EQ(lstat((dir + "/" + name).c_str(), &status), 0);
      const std::string mode = S_ISDIR(status.st_mode) ? kDir + kPermissions755 : kFile644;
      text += row(mode, padded(name, width), padded(std::to_string(status.st_size), 5),
                  "2023-04-05", states.at(name));
    }
    return text;
  }

  // dir/bin for a stand-in git, and dir/projects holding the repositories
  // named and nothing else, dated like every table() row.
  static void makeProjects(const TempDir& dir, const std::vector<std::string>& repositories) {
    makeDirectory(dir / "bin");
    makeDirectory(dir / "projects");
    for (const std::string& name : repositories) {
      makeDirectory(dir / ("projects/" + name));
      makeDirectory(dir / ("projects/" + name + "/.git"));
    }
    dateEverything(dir / "projects");
  }
  static void makeOneRepositoryProject(const TempDir& dir) { makeProjects(dir, {"r"}); }

  static void dateEverything(const std::string& dir) {
    for (const std::string& name : directoryOrder(dir)) setModified(dir + "/" + name, kApril5);
  }

  static RunResult list(const std::string& operand, const std::string& cwd = "",
                        std::optional<std::string> path = std::nullopt) {
    RunOptions options = vornel({operand});
    options.cwd = cwd;
    if (path) options.env["PATH"] = *path;
    return runProgram(options);
  }

  PrivateGitHome git_;  // git reads no configuration of the machine's or the user's
};

constexpr const char* kMakeRepositories = R"(
mk() {
  mkdir "$1" && cd "$1"
  git init -q && git config user.name Test && git config user.email test@example.com
  echo one > tracked && git add tracked && git commit -qm first
  cd ..
}
mk clean
mk untracked && echo x > untracked/new
mk modified && echo two >> modified/tracked
mk added && (cd added && echo x > new && git add new)
mk deleted && (cd deleted && git rm -q tracked)
mk renamed && (cd renamed && git mv tracked moved)
mk unmerged && (cd unmerged && git checkout -q -b other && echo other > tracked &&
  git commit -qam other && git checkout -q - && echo main > tracked && git commit -qam main &&
  ! git merge -q other >/dev/null)
mkdir plain
echo hi > file && chmod 644 file
)";

TEST_F(RepositoryTest, RealGitStatesInEveryRepository) {
  TempDir dir;
  shell(kMakeRepositories, dir.path());
  dateEverything(dir.path());
  const std::map<std::string, std::string> states = {
      {"clean", kReset},  // nothing visible, but not empty
      {"untracked", kUntracked},
      {"modified", kModified},
      {"added", "\x1b[36mAdded Files" + kReset},
      {"deleted", "\x1b[31mDeleted Files" + kReset},
      {"renamed", "\x1b[32mRenamed Files" + kReset},
      {"unmerged", kDirty},  // a conflict shows as "UU"
      {"plain", ""},
      {"file", ""},
  };
  const RunResult absolute = list(dir.path());
  EXPECT_EQ(absolute.out, table(dir.path(), states));
  EXPECT_EQ(absolute.err, "");
  EXPECT_EQ(absolute.exitCode, 0);

  // Relative operands reach every repository, not only the first, and the
  // working directory gives the same cells.
  makeDirectory(git_.home() / "sibling");
  const std::string name = dir.path().substr(dir.path().rfind('/') + 1);
  const std::pair<std::vector<std::string>, std::string> runs[] = {
      {{"."}, dir.path()},
      {{"../../" + name}, git_.home() / "sibling"},
      {{}, dir.path()},
  };
  for (const auto& [arguments, cwd] : runs) {
    SCOPED_TRACE(cwd);
    RunOptions options = vornel(arguments);
    options.cwd = cwd;
    EXPECT_EQ(runProgram(options).out, absolute.out);
  }
}

TEST_F(RepositoryTest, StandInGitOutputsAndEndings) {
  TempDir dir;
  makeOneRepositoryProject(dir);
  const std::string withRow = table(dir / "projects", {{"r", ""}});
  const std::string firstLine = withRow.substr(0, withRow.find('\n') + 1);

  struct Case {
    const char* what;
    std::string script;
    std::string state;  // empty: the run fails with failure
    std::string failure = "";
  };
  const Case cases[] = {
      {"ahead", "echo '## main...origin/main [ahead 2]'",
       "\x1b[32mBranch is Ahead of Remote" + kReset},
      {"behind", "echo '## main...origin/main [behind 1]'",
       "\x1b[31mBranch is Behind Remote" + kReset},
      {"both", "echo '## main...origin/main [ahead 2, behind 1]'",
       "\x1b[31mBranch is Behind Remote" + kReset},
      {"neither", "echo '## main...origin/main'", kUpToDate},
      {"## alone", "echo '##'", kUpToDate},
      {"empty output", "true", kReset},
      {"only blank lines", "printf '\\n\\n\\n'", kReset},
      {"blank lines then modified", "printf '\\n\\n M x\\n?? y\\n'", kModified},
      {"a carriage return alone", "printf '\\r\\n M x\\n'", kDirty},
      {"a single byte", "printf x", kDirty},
      {"MM", "echo 'MM x'", kDirty},
      {"a flood of standard error", "head -c 20000000 /dev/zero >&2; echo '?? x'", kUntracked},
      {"200,000 lines", "echo ' M first'; yes '?? more' | head -n 199999", kModified},
      {"the environment is inherited", "[ \"$VORNEL_MARK\" = 42 ] && echo '?? x'", kUntracked},
      {"standard input is empty", "read line || echo '?? x'", kUntracked},
      {"non-zero exit", "echo '?? x'; echo 'fatal: no' >&2; exit 3", "",
       "Error running `git status` command: exit status 3\n"},
      {"killed", "echo '?? x'; kill -KILL $$", "",
       "Error running `git status` command: signal: killed\n"},
      {"terminated", "kill -TERM $$", "",
       "Error running `git status` command: signal: terminated\n"},
      {"segmentation fault", "ulimit -c 0; kill -SEGV $$", "",
       "Error running `git status` command: signal: segmentation fault\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeScript(dir / "bin/git", c.script + "\n");
    RunOptions options = vornel({dir / "projects"});
    options.env["PATH"] = dir / "bin" + ":/usr/bin:/bin";
    options.env["VORNEL_MARK"] = "42";
    const RunResult result = runProgram(options);
    if (c.state.empty()) {
      // The withRow stays; the repository's row is not written.
      EXPECT_EQ(result.out, firstLine + c.failure);
      EXPECT_EQ(result.exitCode, 1);
    } else {
      EXPECT_EQ(result.out, table(dir / "projects", {{"r", c.state}}));
      EXPECT_EQ(result.exitCode, 0);
    }
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(RepositoryTest, DeathWithACoreDumpSaysSo) {
  // Whether a core is written depends on the machine: a plain "core" file
  // and a hard limit that allows one.
  std::ifstream patternFile("/proc/sys/kernel/core_pattern");
  std::string pattern;
  std::getline(patternFile, pattern);
  rlimit limit;
  if (pattern != "core" || getrlimit(RLIMIT_CORE, &limit) != 0 || limit.rlim_max == 0) {
    GTEST_SKIP() << "this machine writes no core files into the working directory";
  }
  TempDir dir;
  makeDirectory(dir / "bin");
  makeDirectory(dir / "r");
  makeDirectory(dir / "r/.git");
  writeScript(dir / "bin/git", "ulimit -c unlimited; kill -ABRT $$\n");
  RunOptions options = vornel({dir.path()});
  options.env["PATH"] = dir / "bin";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out.substr(result.out.find('\n') + 1),
            "Error running `git status` command: signal: aborted (core dumped)\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(RepositoryTest, ProcessesGitLeavesBehindAreNotWaitedFor) {
  TempDir dir;
  makeOneRepositoryProject(dir);
  // Each leaves a process holding one of git's output pipes open long after
  // git itself has ended, as a hook started in the background can.
  const std::pair<const char*, const char*> holders[] = {
      {"standard output", "sleep 1000 2>/dev/null &"},
      {"standard error", "sleep 1000 >/dev/null &"},
  };
  for (const auto& [what, holder] : holders) {
    SCOPED_TRACE(what);
    writeScript(dir / "bin/git", std::string("echo '?? x'\n") + holder + "\necho $! >\"$PIDS\"\n");
    RunOptions options = vornel({dir / "projects"});
    options.env["PATH"] = dir / "bin:/usr/bin:/bin";
    options.env["PIDS"] = dir / "pid";
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, table(dir / "projects", {{"r", kUntracked}}));
    EXPECT_EQ(result.exitCode, 0);
    // Nor left running: it ended with git, in git's session.
    EXPECT_NO_THROW(
        shell("state=$(awk '{ sub(/.*\\) /, \"\"); print $1 }' /proc/$(cat pid)/stat "
              "2>/dev/null); [ -z \"$state\" ] || [ \"$state\" = Z ] ||"
              " { kill \"$(cat pid)\"; exit 1; }",
              dir.path()));
  }
}

// A terminal's Ctrl-Z stops vornel, and with it git's session, which the
// terminal does not reach; fg continues both.
TEST_F(RepositoryTest, StoppingVornelStopsGit) {
  TempDir dir;
  makeOneRepositoryProject(dir);
  writeScript(dir / "bin/git", "echo $$ >\"$PIDS\"\nwhile :; do sleep 0.02; done\n");
  const std::string script = R"sh(set -m
state() { awk '{ sub(/.*\) /, ""); print $1 }' /proc/$1/stat; }
settle() { for i in $(seq 200); do [ "$(state $1)" = "$2" ] && break; sleep 0.01; done; }
"$0" "$1" >/dev/null &
until [ -s "$PIDS" ]; do sleep 0.01; done
git=$(cat "$PIDS")
kill -TSTP $!
settle $! T
settle $git T
echo "stopped: $(state $!) $(state $git)"
kill -CONT $!
for i in $(seq 200); do [ "$(state $git)" != T ] && [ "$(state $!)" != T ] && break; sleep 0.01; done
stopped() { [ "$(state $1)" = T ] && echo T || echo -; }
echo "continued: $(stopped $!) $(stopped $git)"
kill -TERM $!
wait $!
)sh";
  RunOptions options;
  options.program = "/bin/bash";
  options.argv = {"bash", "-c", script, vornelBinary(), dir / "projects"};
  options.env["PATH"] = dir / "bin:/usr/bin:/bin";
  options.env["PIDS"] = dir / "pid";
  const RunResult result = runProgram(options);
  // Continued, neither is stopped any more, whatever else it is doing.
  EXPECT_EQ(result.out, "stopped: T T\ncontinued: - -\n");
}

// A child vornel inherited from whoever executed it, still running, is not
// vornel's to wait for while it reaps what its own children left. (The
// bound only keeps a fault from hanging the suite.)
TEST_F(RepositoryTest, AnInheritedChildIsNotWaitedFor) {
  TempDir dir;
  makeOneRepositoryProject(dir);
  writeScript(dir / "bin/git", "echo '?? x'\n");
  RunOptions options;
  options.program = "/usr/bin/timeout";
  options.argv = {"timeout",
                  "20",
                  "sh",
                  "-c",
                  "sleep 60 >/dev/null 2>&1 & echo $! >\"$PIDS\"; exec \"$0\" \"$1\"",
                  vornelBinary(),
                  dir / "projects"};
  options.env["PATH"] = dir / "bin:/usr/bin:/bin";
  options.env["PIDS"] = dir / "pid";
  const RunResult result = runProgram(options);
  shell("kill \"$(cat pid)\" 2>/dev/null || true", dir.path());
  EXPECT_EQ(result.out, table(dir / "projects", {{"r", kUntracked}}));
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(RepositoryTest, WhatGitLeavesBehindIsReapedByASubreaper) {
  TempDir dir;
  makeDirectory(dir / "bin");
  makeDirectory(dir / "projects");
  for (int i = 0; i < 20; ++i) {
    makeDirectory(dir / ("projects/r" + std::to_string(i)));
    makeDirectory(dir / ("projects/r" + std::to_string(i) + "/.git"));
  }
  // Each git first counts the ended, unreaped children of vornel, then
  // leaves behind a process that ends at once; vornel inherits it.
  // (A process may end while the others are read; cat passes over it. A
  // name in parentheses may hold spaces, so fields count from its end.)
  writeScript(dir / "bin/git", R"(cat /proc/[0-9]*/stat 2>/dev/null |
  awk -v parent=$PPID '{ sub(/.*\) /, "") } $1 == "Z" && $2 == parent { n++ }
  END { print n + 0 }' >>"$COUNTS"
( true & )
sleep 0.05
echo '?? x'
)");
  const RunOptions listing = vornel({dir / "projects"});
  RunOptions options;
  options.program = SUBREAPER;
  options.argv = {"subreaper", "/usr/bin/env"};
  for (const auto& [name, value] : listing.env) {
    if (value) options.argv.push_back(name + "=" + *value);
  }
  options.argv.push_back(listing.program);
  options.argv.push_back(dir / "projects");
  options.env["PATH"] = dir / "bin:/usr/bin:/bin";
  options.env["COUNTS"] = dir / "counts";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  std::ifstream counts(dir / "counts");
  std::stringstream text;
  text << counts.rdbuf();
  std::string none;
  for (int i = 0; i < 20; ++i) none += "0\n";
  EXPECT_EQ(text.str(), none);
}

// The signals vornel passes on to git before it ends by them, and the
// status a shell gives for each.
const std::pair<const char*, int> kPassedOn[] = {
    {"TERM", 128 + SIGTERM}, {"HUP", 128 + SIGHUP}, {"INT", 128 + SIGINT}, {"QUIT", 128 + SIGQUIT}};

TEST_F(RepositoryTest, EndingVornelEndsGit) {
  TempDir dir;
  makeProjects(dir, {"r1", "r2"});
  // The first git answers at once, clean; the second never ends by itself,
  // and says which signal ended it. What lets the signals in again after
  // the first git must not keep them out during the second.
  // (Its shell's word on the sleep the signal ends too goes nowhere: vornel,
  // whose pipe it would go to, has ended. The SIGTERM that vornel's end
  // sends git after the signal passed on is not noted.)
  writeScript(dir / "bin/git", R"([ -e "$MARK.first" ] || { : >"$MARK.first"; exit 0; }
exec 2>/dev/null
for s in TERM HUP INT QUIT; do
  trap "trap '' TERM HUP INT QUIT; echo $s >\"\$MARK\"; exit 1" $s
done
echo $$ >"$PIDS"
while :; do sleep 0.05; done
)");
  // vornel alone gets the signal, as from a process manager; the rows
  // written before stay. (bash reports the signal that ended vornel on its
  // standard error, when it chooses to; the exit status says it here.) Job
  // control keeps SIGINT and SIGQUIT from being ignored in a job started
  // with "&", as a shell without it does.
  const std::string script = R"sh(exec 2>/dev/null
set -m
ulimit -c 0
"$0" "$1" >"$OUT" &
until [ -s "$PIDS" ]; do sleep 0.01; done
kill -"$SIGNAL" $!
for i in $(seq 500); do kill -0 $! || break; sleep 0.01; done
kill -0 $! && { echo "vornel still runs"; kill -KILL $!; }
wait $!
echo "vornel $?"
for i in $(seq 500); do [ -e "$MARK" ] && break; sleep 0.01; done
cat "$MARK" "$OUT"
kill -KILL "$(cat "$PIDS")" 2>/dev/null || true
)sh";
  // The first repository's row alone: the table of both, cut after it.
  const std::string both = table(dir / "projects", {{"r1", kReset}, {"r2", kReset}});
  const std::string firstRow = both.substr(0, both.find('\n', header(4).size()) + 1);
  for (const auto& [name, status] : kPassedOn) {
    SCOPED_TRACE(name);
    for (const std::string file : {"mark", "mark.first", "pids"}) ::unlink((dir / file).c_str());
    RunOptions options;
    options.program = "/bin/bash";
    options.argv = {"bash", "-c", script, vornelBinary(), dir / "projects"};
    options.env["PATH"] = dir / "bin:/usr/bin:/bin";
    options.env["SIGNAL"] = name;
    options.env["MARK"] = dir / "mark";
    options.env["PIDS"] = dir / "pids";
    options.env["OUT"] = dir / "out";
    const RunResult result = runProgram(options);
    // SIGQUIT reaches git as SIGTERM, which writes no core.
    const std::string got = std::string(name) == "QUIT" ? "TERM" : name;
    EXPECT_EQ(result.out, "vornel " + std::to_string(status) + "\n" + got + "\n" + firstRow);
  }
}

// The wait status itself, which a shell's "$?" cannot tell from an exit
// with status 128 plus the signal: vornel dies by the signal it got, so
// that a shell loop over it stops at Ctrl-C.
TEST_F(RepositoryTest, VornelEndsByTheSignalItGot) {
  TempDir dir;
  makeProjects(dir, {"r"});
  // git sends the signal to vornel alone, its parent, and waits to be ended.
  writeScript(dir / "bin/git", R"(for s in TERM HUP INT QUIT; do trap "exit 1" $s; done
kill -"$SIGNAL" $PPID
while :; do sleep 0.05; done
)");
  for (const auto& [name, status] : kPassedOn) {
    SCOPED_TRACE(name);
    // No core of vornel's where the test runs.
    RunOptions options;
    options.program = "/bin/sh";
    options.argv = {"sh", "-c", "ulimit -c 0; exec \"$0\" \"$@\"", vornelBinary(),
                    dir / "projects"};
    options.env["PATH"] = dir / "bin:/usr/bin:/bin";
    options.env["SIGNAL"] = name;
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.signal, status - 128);
    EXPECT_EQ(result.exitCode, -1);
  }
}

// Whatever ends vornel, SIGKILL among them, ends git and what git started
// within a second: a git that hangs with a process of its own beside it,
// and real git running a driver of the user's that takes its time. No core
// is left in the repository.
TEST_F(RepositoryTest, WhateverEndsVornelEndsGitAndWhatItStarted) {
  TempDir dir;
  makeProjects(dir, {"r"});
  writeScript(dir / "bin/git",
              "sleep 30 & echo $! >>\"$PIDS\"\necho $$ >>\"$PIDS\"\nexec sleep 30\n");
  // Real git, whose user's driver notes itself and git, then sleeps.
  makeDirectory(dir / "real");
  PrivateGitHome home;
  shell(
      "git config --global filter.slow.clean 'echo $PPID >>\"$PIDS\"; echo $$ >>\"$PIDS\"; exec "
      "sleep 30'"
      " && git init -q r && cd r && echo one > tracked && git add tracked"
      " && git -c user.name=T -c user.email=t@example.com commit -qm first"
      " && echo '* filter=slow' > .gitattributes && touch -d 2030-01-01 tracked",
      dir / "real");
  // Each noted process ended (or only waits to be reaped) within a second
  // of vornel's end, or is named.
  const std::string script = R"sh(cd "$DIR"
set -m
ulimit -c unlimited
"$VORNEL" "$LISTED" >/dev/null 2>&1 &
until [ "$(wc -l <"$PIDS" 2>/dev/null)" -ge 2 ]; do sleep 0.01; done
kill -"$SIGNAL" $!
wait $! 2>/dev/null
running() {
  for pid in $(cat "$PIDS"); do
    state=$(awk '{ sub(/.*\) /, ""); print $1 }' /proc/$pid/stat 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ] || echo "$pid"
  done
}
for i in $(seq 100); do [ -z "$(running)" ] && break; sleep 0.01; done
for pid in $(running); do echo "left: $pid"; kill -KILL $pid; done
ls "$LISTED"/*/core* 2>/dev/null
exit 0
)sh";
  const char* const signals[] = {"TERM", "HUP",  "INT",  "QUIT",  "USR1", "USR2",
                                 "ALRM", "PIPE", "XCPU", "RTMIN", "KILL"};
  for (const std::string listed : {"projects", "real"}) {
    for (const char* signal : signals) {
      SCOPED_TRACE(listed + " " + signal);
      ::unlink((dir / "pids").c_str());
      RunOptions options;
      options.program = "/bin/bash";
      options.argv = {"bash", "-c", script};
      options.env["PATH"] = dir / "bin:/usr/bin:/bin";
      if (listed == "real") options.env["PATH"] = "/usr/bin:/bin";
      options.env["DIR"] = dir.path();
      options.env["VORNEL"] = vornelBinary();
      options.env["LISTED"] = dir / listed;
      options.env["SIGNAL"] = signal;
      options.env["PIDS"] = dir / "pids";
      const RunResult result = runProgram(options);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.exitCode, 0) << result.err;
    }
  }
}

TEST_F(RepositoryTest, EndingVornelEndsItAsANamespacesFirstProcess) {
  // vornel as PID 1 of its own pid namespace, as in a container with no
  // init, where the kernel drops a signal whose action is the default.
  std::string unshare = "unshare --pid --fork";
  if (::geteuid() != 0) unshare = "unshare --user --map-root-user --pid --fork";
  RunOptions probe;
  probe.program = "/bin/sh";
  probe.argv = {"sh", "-c", unshare + " sh -c 'grep -E \"^Sig(Blk|Ign):\" /proc/self/status'"};
  const RunResult probed = runProgram(probe);
  if (probed.exitCode != 0) {
    GTEST_SKIP() << "this machine makes no pid namespace for this user (" << unshare << ")";
  }
  // util-linux before 2.37 starts the command with SIGTERM ignored, which no
  // container runtime does; vornel keeps a signal it was started without.
  uint64_t held = 0;
  std::istringstream masks(probed.out);
  for (std::string name, mask; masks >> name >> mask;) held |= std::stoull(mask, nullptr, 16);
  uint64_t ours = 0;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ours |= uint64_t{1} << (signal - 1);
  if ((held & ours) != 0) {
    GTEST_SKIP() << "this unshare starts its command with SIGTERM, SIGHUP, SIGINT or SIGQUIT "
                    "ignored or blocked";
  }
  TempDir dir;
  makeOneRepositoryProject(dir);
  // A git that never ends by itself, and gives its number as seen from
  // outside the namespace (where /proc was mounted).
  writeScript(dir / "bin/git", R"(read -r outer _ </proc/self/stat
echo "$outer" >"$PIDS"
while :; do sleep 0.05; done
)");
  // Many rows, far more than a pipe holds, and no repository among them.
  makeDirectory(dir / "many");
  shell("for i in $(seq 2000); do : > entry-with-a-name-long-enough-to-fill-rows-$i; done",
        dir / "many");

  // The signal comes while git runs, or while vornel waits to write a row
  // to a reader that has stopped reading. Its outer number is its parent's
  // one child.
  const std::string whileGitRuns = R"sh(exec 2>/dev/null
set -m
$UNSHARE "$0" "$1/projects" >"$OUT" &
until [ -s "$PIDS" ]; do sleep 0.01; done
read -r v </proc/$!/task/$!/children
kill -"$SIGNAL" "$v"
for i in $(seq 500); do kill -0 $! || break; sleep 0.01; done
kill -0 $! && { echo "vornel still runs"; kill -KILL "$v"; }
wait $!
echo "vornel $?"
for i in $(seq 500); do kill -0 "$(cat "$PIDS")" || break; sleep 0.01; done
kill -0 "$(cat "$PIDS")" || echo "git gone"
cat "$OUT"
kill -KILL "$(cat "$PIDS")" || true
)sh";
  const std::string whileBlocked = R"sh(exec 2>/dev/null
set -m
mkfifo "$OUT.fifo"
$UNSHARE "$0" "$1/many" >"$OUT.fifo" &
exec 3<"$OUT.fifo"
v=
for i in $(seq 1000); do read -r v _ </proc/$!/task/$!/children; [ -z "$v" ] || break; sleep 0.01; done
written() { sed -n 's/^wchar: //p' /proc/$v/io; }
for i in $(seq 1000); do [ "$(written)" -ge 61440 ] && break; sleep 0.01; done
kill -"$SIGNAL" "$v"
cat <&3 >"$OUT"
wait $!
echo "vornel $?"
[ "$(grep -c entry-with "$OUT")" -lt 2000 ] && echo "the listing stopped"
)sh";
  for (const auto& [name, status] : kPassedOn) {
    SCOPED_TRACE(name);
    const std::string ended = "vornel " + std::to_string(status) + "\n";
    for (const std::string& script : {whileGitRuns, whileBlocked}) {
      ::unlink((dir / "pids").c_str());
      ::unlink((dir / "out.fifo").c_str());
      RunOptions options;
      options.program = "/bin/bash";
      options.argv = {"bash", "-c", script, vornelBinary(), dir.path()};
      options.env["PATH"] = dir / "bin:/usr/bin:/bin";
      options.env["UNSHARE"] = unshare;
      options.env["SIGNAL"] = name;
      options.env["PIDS"] = dir / "pids";
      options.env["OUT"] = dir / "out";
      const RunResult result = runProgram(options);
      EXPECT_EQ(result.out, script == whileGitRuns ? ended + "git gone\n" + header(4)
                                                   : ended + "the listing stopped\n");
    }
  }
}

TEST_F(RepositoryTest, GitStartsWithDefaultSignalDispositions) {
  TempDir dir;
  makeOneRepositoryProject(dir);
  // Fails when SIGCHLD (17) or SIGXFSZ (25) is ignored in git, or when any
  // signal is blocked: vornel blocks every signal around a start.
  writeScript(dir / "bin/git", R"(ignored=$(awk '/^SigIgn:/ { print $2 }' /proc/$$/status)
[ $((0x$ignored & 0x1010000)) = 0 ] || exit 3
while read -r key value; do
  [ "$key" != SigBlk: ] || [ $((0x$value)) = 0 ] || exit 4
done </proc/self/status
echo '?? x'
)");
  // vornel itself is started with both ignored, as a parent may do: with
  // SIGCHLD ignored the kernel would reap git before vornel could wait.
  RunOptions options;
  options.program = "/bin/sh";
  options.argv = {"sh", "-c", "trap '' CHLD XFSZ && exec \"$0\" \"$1\"", vornelBinary(),
                  dir / "projects"};
  options.env["PATH"] = dir / "bin:/usr/bin:/bin";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out, table(dir / "projects", {{"r", kUntracked}}));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(RepositoryTest, GitInheritsOnlyStandardDescriptors) {
  TempDir dir;
  makeDirectory(dir / "bin");
  makeDirectory(dir / "r");
  makeDirectory(dir / "r/.git");
  writeScript(dir / "bin/git", "exec " + shellQuoted(LIST_DESCRIPTORS) + "\n");
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  // vornel itself is handed more descriptors open across exec, two of them
  // above its soft limit, which was lowered after they were opened.
  const rlim_t top = std::min<rlim_t>(limit.rlim_max, 15001) - 1;
  if (top < 4000) GTEST_SKIP() << "the descriptor limit is below 4001";
  const std::string script = "ulimit -Sn " + std::to_string(top + 1) +
                             " && exec 7</dev/null 9>&1 4000</dev/null " + std::to_string(top) +
                             "</dev/null && ulimit -Sn 1024"
                             // What vornel's run needs, handed on past bash.
                             " && for v in ${!HANDED_@}; do export \"${v#HANDED_}=${!v}\"; done"
                             " && exec \"$0\" \"$1\"";
  // By default, and where the kernel cannot mark a range at once (before
  // 5.9, or 5.11 for the flag), which the fallbacks build forces.
  for (const std::string fault : {"", "close_range:ENOSYS", "close_range:EINVAL"}) {
    SCOPED_TRACE(fault);
    RunOptions faulty = vornel({dir.path()});
    if (!fault.empty()) withFault(faulty, fault);
    RunOptions options;
    options.program = "/bin/bash";
    options.argv = {"bash", "-c", script, faulty.program, dir.path()};
    for (const auto& [name, value] : faulty.env) options.env["HANDED_" + name] = value;
    options.env["PATH"] = dir / "bin";
    options.env["DESCRIPTOR_REPORT"] = dir / "report";
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
    std::ifstream report(dir / "report");
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_EQ(text.str(), "0 /dev/null\n1\n2\n");
  }
}

TEST_F(RepositoryTest, GitIsSearchedForAgainForEveryRepository) {
  TempDir dir;
  makeProjects(dir, {"r1", "r2"});
  // While the first repository is queried, PATH's git changes: the first
  // git on PATH goes (a later one remains), or the link it is found by is
  // switched, as a package upgrade or a version manager does.
  makeDirectory(dir / "first");
  makeDirectory(dir / "later");
  makeDirectory(dir / "versions");
  writeScript(dir / "later/git", "echo '## later'\n");
  writeScript(dir / "versions/new", "echo ' M x'\n");
  writeScript(dir / "versions/old", "ln -sfn ../versions/new \"$FIRST_GIT\"\necho '?? x'\n");
  const std::pair<bool, std::string> cases[] = {{false, kUpToDate}, {true, kModified}};
  for (const auto& [linked, secondState] : cases) {
    SCOPED_TRACE(linked ? "link switched" : "removed");
    ::unlink((dir / "first/git").c_str());
    if (linked) {
      makeSymlink("../versions/old", dir / "first/git");
    } else {
      writeScript(dir / "first/git", "rm \"$0\"\necho '?? x'\n");
    }
    RunOptions options = vornel({dir / "projects"});
    options.env["PATH"] = dir / "first:" + dir / "later:/usr/bin:/bin";
    options.env["FIRST_GIT"] = dir / "first/git";
    const RunResult result = runProgram(options);
    const std::vector<std::string> order = directoryOrder(dir / "projects");
    EXPECT_EQ(result.out,
              table(dir / "projects", {{order[0], kUntracked}, {order[1], secondState}}));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
  }
}

// Where the last search found git is remembered as a shell remembers it:
// an absolute element before it that gains a git during the listing is
// passed over, but a relative one is looked into in every repository.
TEST_F(RepositoryTest, TheLastHitIsRememberedAsAShellRemembersIt) {
  TempDir dir;
  makeProjects(dir, {"r1", "r2"});
  makeDirectory(dir / "first");
  makeDirectory(dir / "later");
  writeScript(dir / "later/git",
              "printf '#!/bin/sh\\necho \"## first\"\\n' > \"$FIRST\"/git && chmod +x "
              "\"$FIRST\"/git\necho '?? x'\n");
  RunOptions options = vornel({dir / "projects"});
  options.env["PATH"] = dir / "first:" + dir / "later:/usr/bin:/bin";
  options.env["FIRST"] = dir / "first";
  const RunResult result = runProgram(options);
  const std::vector<std::string> order = directoryOrder(dir / "projects");
  EXPECT_EQ(result.out, table(dir / "projects", {{order[0], kUntracked}, {order[1], kUntracked}}));
  EXPECT_EQ(result.exitCode, 0);

  // A relative element, planted in the second repository only.
  ::unlink((dir / "first/git").c_str());
  writeScript(dir / "later/git", "echo '?? x'\n");
  makeDirectory(dir / "projects/" + order[1] + "/planted");
  writeScript(dir / "projects/" + order[1] + "/planted/git", "echo '## planted'\n");
  options.env["PATH"] = "planted:" + dir / "later:/usr/bin:/bin";
  const RunResult planted = runProgram(options);
  EXPECT_EQ(stateOf(planted.out, order[0]), kUntracked);
  EXPECT_EQ(stateOf(planted.out, order[1]), "(no row)");
  const std::string refusal =
      "Error running `git status` command: exec: \"git\": cannot run executable found relative "
      "to current directory\n";
  EXPECT_EQ(planted.out.substr(planted.out.size() - std::min(planted.out.size(), refusal.size())),
            refusal);
  EXPECT_EQ(planted.exitCode, 1);
}

TEST_F(RepositoryTest, FindsGitThroughPath) {
  TempDir dir;
  const std::string realGit = dir / "real";
  makeDirectory(realGit);
  writeScript(realGit + "/git", "echo '?? x'\n");
  makeDirectory(dir / "projects");
  makeDirectory(dir / "projects/r");
  makeDirectory(dir / "projects/r/.git");
  // Relative PATH elements are taken from the repository directory.
  makeDirectory(dir / "projects/r/planted");
  writeScript(dir / "projects/r/planted/git", "echo '## planted'\n");
  writeScript(dir / "projects/r/git", "echo '## planted'\n");
  // Not executable, and a directory: both passed over.
  makeDirectory(dir / "noexec");
  writeFile(dir / "noexec/git", "#!/bin/sh\necho '## wrong'\n");
  makeDirectory(dir / "isdir");
  makeDirectory(dir / "isdir/git");
  // Executable, but the system cannot run it.
  makeDirectory(dir / "broken");
  writeFile(dir / "broken/git", "#!/nonexistent/interpreter\n");
  changeMode(dir / "broken/git", 0755);
  makeSymlink("broken", dir / "through-link");
  dateEverything(dir / "projects");
  const std::string firstLine = header(4);
  const std::string relative =
      "Error running `git status` command: exec: \"git\": cannot run executable found relative "
      "to current directory\n";

  struct Case {
    const char* what;
    std::optional<std::string> path;
    std::string expected;  // the Git State cell, or the error line
    bool fails;
  };
  const Case cases[] = {
      {"unset", std::nullopt, kNotFound, true},
      {"empty", "", kNotFound, true},
      {"no git anywhere", dir / "isdir" + ":" + dir / "noexec", kNotFound, true},
      {"first executable wins", dir / "isdir" + ":" + dir / "noexec" + ":" + realGit, kUntracked,
       false},
      // A relative element before a real git: its hit is refused, not run.
      {"relative hit", "planted:" + realGit, relative, true},
      {"empty element is the repository", ":" + realGit, relative, true},
      // Relative elements that hold no git in the repository are passed over.
      {"relative miss", "nowhere:" + realGit, kUntracked, false},
      {"cannot be run", dir / "broken" + ":" + realGit,
       "Error running `git status` command: fork/exec " + dir / "broken/git" +
           ": no such file or directory\n",
       true},
      // Run by its real path, but named as it was found.
      {"cannot be run, found through a link", dir / "through-link" + ":" + realGit,
       "Error running `git status` command: fork/exec " + dir / "through-link/git" +
           ": no such file or directory\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions options = vornel({dir / "projects"});
    options.env["PATH"] = c.path;
    const RunResult result = runProgram(options);
    if (c.fails) {
      EXPECT_EQ(result.out, firstLine + c.expected);
      EXPECT_EQ(result.exitCode, 1);
    } else {
      EXPECT_EQ(result.out, table(dir / "projects", {{"r", c.expected}}));
      EXPECT_EQ(result.exitCode, 0);
    }
  }
}

TEST_F(RepositoryTest, WhatCountsAsARepository) {
  TempDir dir;
  makeDirectory(dir / "bin");
  writeScript(dir / "bin/git", "echo '?? x'\n");
  const std::string listed = dir / "listed";
  makeDirectory(listed);
  makeDirectory(listed + "/gitfile");
  writeFile(listed + "/gitfile/.git", "gitdir: elsewhere\n");
  makeDirectory(listed + "/dangling");
  makeSymlink("nowhere", listed + "/dangling/.git");
  makeDirectory(listed + "/linked");
  makeDirectory(listed + "/linked-target");
  makeSymlink("../linked-target", listed + "/linked/.git");
  makeDirectory(listed + "/nogit");
  dateEverything(listed);
  const RunResult result = list(listed, "", dir / "bin");
  EXPECT_EQ(result.out, table(listed, {{"gitfile", kUntracked},
                                       {"dangling", ""},
                                       {"linked", kUntracked},
                                       {"linked-target", ""},
                                       {"nogit", ""}}));
  EXPECT_EQ(result.exitCode, 0);

  // A link to a repository is a link, not a directory.
  makeDirectory(dir / "links");
  makeSymlink("../listed/linked-target", dir / "links/to-repository");
  makeDirectory(listed + "/linked-target/.git");
  const RunResult links = list(dir / "links", "", dir / "bin");
  EXPECT_EQ(stateOf(links.out, "to-repository"), "");
  EXPECT_EQ(links.exitCode, 0);
}

TEST_F(RepositoryTest, UnsearchableDirectoryCannotBeEntered) {
  TempDir dir;
  makeDirectory(dir / "listed");
  // Readable but not searchable: whether it holds ".git" cannot be told, so
  // it counts as a repository.
  makeDirectory(dir / "listed/locked", 0444);
  RunOptions options = vornel({"listed"});
  options.cwd = dir.path();
  options.user = unprivilegedUser();
  const RunResult result = runProgram(options);
  EXPECT_EQ(
      result.out,
      header(6) +
          "Error changing to git repository directory: chdir listed/locked: permission denied\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 1);
}

}  // namespace
}  // namespace vornel::testing
