// A Git State is git's answer about the repository in that row's own entry,
// or an honest failure: never the answer of a repository around the entry,
// of the caller's repository, of a file the repository planted, or of
// another directory a path leads to once the listed one has moved.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"
#include "support/git_home.h"

namespace vornel::testing {
namespace {

const std::string kRefused = "Error running `git status` command: exit status 128\n";

class OwnStateTest : public ::testing::Test {
 protected:
  // A repository at path, under dir_, with one committed file and, unless
  // clean, an untracked one.
  void makeRepository(const std::string& path, bool clean = false) {
    shell("git init -q '" + path + "' && cd '" + path +
              "' && echo one > tracked && git add tracked"
              " && git -c user.name=T -c user.email=t@example.com commit -qm first" +
              (clean ? "" : " && echo new > untracked"),
          dir_.path());
  }

  bool marked() const { return ::access((dir_ / "mark").c_str(), F_OK) == 0; }
  // A script that leaves the mark whenever it runs.
  std::string marking() const { return "touch '" + dir_ / "mark" + "'\n"; }

  TempDir dir_;
  PrivateGitHome git_;  // git reads no configuration of the machine's or the user's
};

TEST_F(OwnStateTest, NoRepositoryAroundTheEntryAnswersForIt) {
  // The folder holding everything is a repository with untracked files, as a
  // home directory can be.
  shell("git init -q .", dir_.path());
  makeDirectory(dir_ / "plain");
  makeDirectory(dir_ / "a:b");
  struct Case {
    const char* what;
    std::string listed;
    std::string make;  // run in the listed directory, which is made first
  };
  const Case cases[] = {
      {"an empty .git", "empty", "mkdir -p x/.git"},
      {"HEAD naming itself", "self", "git init -q x && echo 'ref: HEAD' > x/.git/HEAD"},
      {"no objects", "objects", "git init -q x && rm -r x/.git/objects"},
      {"a link to a plain directory", "link", "mkdir x && ln -s ../../plain x/.git"},
      // git cannot be told a ceiling whose name holds ":", so the directory
      // above it stands in.
      {"under a name with a colon", "a:b/listed", "mkdir -p x/.git"},
  };
  // Named by its absolute path, by a relative one (a relative ceiling
  // means nothing to git) and through a link.
  makeDirectory(dir_ / "elsewhere");
  for (const Case& c : cases) {
    makeDirectory(dir_ / c.listed);
    shell(c.make, dir_ / c.listed);
    makeSymlink(dir_ / c.listed, dir_ / "elsewhere/link");
    const std::pair<std::string, std::string> operands[] = {
        {dir_ / c.listed, "/"}, {c.listed, dir_.path()}, {"link", dir_ / "elsewhere"}};
    for (const auto& [operand, cwd] : operands) {
      SCOPED_TRACE(std::string(c.what) + ", listed as " + operand);
      RunOptions options = vornel({operand});
      options.cwd = cwd;
      const RunResult result = runProgram(options);
      EXPECT_EQ(result.out, header(4) + kRefused);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.exitCode, 1);
    }
    ::unlink((dir_ / "elsewhere/link").c_str());
  }

  // What git does take answers as before: a repository, a linked work tree
  // (a .git file) and a repository whose submodule changed.
  makeDirectory(dir_ / "fine");
  makeRepository("fine/own");
  shell("git -C own worktree add -q ../linked && echo new > linked/untracked", dir_ / "fine");
  makeRepository("fine/sub", true);
  makeRepository("fine/super", true);
  shell(
      "git -C super -c protocol.file.allow=always submodule add -q ../sub sub"
      " && git -C super -c user.name=T -c user.email=t@example.com commit -qm sub"
      " && rm -rf sub && echo two >> super/sub/tracked",
      dir_ / "fine");
  const RunResult fine = runProgram(vornel({dir_ / "fine"}));
  EXPECT_EQ(fine.err, "");
  EXPECT_EQ(fine.exitCode, 0) << fine.out;
  EXPECT_EQ(stateOf(fine.out, "own"), kUntracked);
  EXPECT_EQ(stateOf(fine.out, "linked"), kUntracked);
  EXPECT_EQ(stateOf(fine.out, "super"), kModified);
}

TEST_F(OwnStateTest, AGitDirectoryThatMayNotBeSearchedFailsAsItsOwn) {
  // Root reads any .git; the user the case runs as must own the repository
  // around it, or git would refuse that one too for its owner.
  shell("git init -q . && mkdir listed && git init -q listed/x && chmod 0 listed/x/.git",
        dir_.path());
  if (::geteuid() == 0) {
    shell("chown -R " + std::to_string(unprivilegedUser()) + " .", dir_.path());
  }
  RunOptions options = vornel({dir_ / "listed"});
  options.user = unprivilegedUser();
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out, header(4) + kRefused);
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(OwnStateTest, TheCallersRepositoryAnswersForNoEntry) {
  makeDirectory(dir_ / "listed");
  makeRepository("listed/untracked");
  makeRepository("listed/clean", true);
  // The caller's own repository, in another state altogether.
  makeRepository("caller", true);
  shell("echo two >> tracked && echo x > staged && git add staged", dir_ / "caller");
  const RunResult plain = runProgram(vornel({dir_ / "listed"}));
  ASSERT_EQ(plain.exitCode, 0) << plain.out;
  ASSERT_EQ(stateOf(plain.out, "untracked"), kUntracked);

  const std::string caller = dir_ / "caller";
  const std::vector<std::map<std::string, std::optional<std::string>>> environments = {
      {{"GIT_DIR", caller + "/.git"}},
      {{"GIT_DIR", caller + "/.git"}, {"GIT_WORK_TREE", caller}},
      {{"GIT_WORK_TREE", caller}},
      {{"GIT_INDEX_FILE", caller + "/.git/index"}},
      {{"GIT_OBJECT_DIRECTORY", caller + "/.git/objects"}},
      {{"GIT_COMMON_DIR", caller + "/.git"}},
      {{"GIT_DIR", "."}, {"GIT_IMPLICIT_WORK_TREE", "0"}},
  };
  for (const auto& environment : environments) {
    RunOptions options = vornel({dir_ / "listed"});
    std::string what;
    for (const auto& [name, value] : environment) {
      options.env[name] = value;
      what += name + "=" + *value + " ";
    }
    SCOPED_TRACE(what);
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, plain.out);
    EXPECT_EQ(result.exitCode, 0);
  }
}

TEST_F(OwnStateTest, RelativePathsMeanWhereTheRunBegan) {
  makeDirectory(dir_ / "listed");
  makeRepository("listed/untracked");
  // Where the run begins, the user's config hides untracked files. The
  // repository holds the same files saying the opposite, which git would
  // read were a path taken from inside it.
  const std::string start = dir_ / "start";
  const std::string config = "[status]\n\tshowUntrackedFiles = no\n";
  const std::string planted = "[status]\n\tshowUntrackedFiles = normal\n";
  for (const auto& [where, text] :
       {std::pair{start, config}, std::pair{dir_ / "listed/untracked", planted}}) {
    if (where == start) makeDirectory(where);
    makeDirectory(where + "/git");
    for (const std::string file : {".gitconfig", "git/config", "global", "system"}) {
      writeFile(where + "/" + file, text);
    }
  }
  // PWD names the start in each, but some names mean the working directory
  // of whichever process reads them: inside git, the repository.
  makeSymlink("/proc/self/cwd", dir_ / "self");
  const std::optional<std::string> pwds[] = {std::nullopt, "/proc/self/cwd",
                                             "/proc/thread-self/cwd", dir_ / "self"};
  struct Case {
    std::string name;
    std::string value;
    bool needsConfigVariables;  // read from git 2.32 on
  };
  const Case cases[] = {
      {"HOME", ".", false},
      {"XDG_CONFIG_HOME", ".", false},
      {"GIT_CONFIG_GLOBAL", "global", true},
      {"GIT_CONFIG_SYSTEM", "system", true},
  };
  const bool configVariables = gitIsAtLeast(2, 32);
  for (const std::optional<std::string>& pwd : pwds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + " with PWD " + pwd.value_or("unset"));
      if (c.needsConfigVariables && !configVariables) continue;
      RunOptions options = vornel({dir_ / "listed"});
      options.cwd = start;
      options.env["PWD"] = pwd;
      options.env[c.name] = c.value;
      if (c.name == "GIT_CONFIG_SYSTEM") options.env["GIT_CONFIG_NOSYSTEM"] = std::nullopt;
      const RunResult result = runProgram(options);
      EXPECT_EQ(result.exitCode, 0) << result.out;
      EXPECT_EQ(stateOf(result.out, "untracked"), kReset);
    }
  }

  // git runs git for a changed submodule, found through GIT_EXEC_PATH: a
  // relative one would find the repository's own.
  makeRepository("sub", true);
  makeRepository("listed/super", true);
  shell("git -C super -c protocol.file.allow=always submodule add -q '" + dir_ / "sub" +
            "' sub && git -C super -c user.name=T -c user.email=t@example.com commit -qm sub"
            " && echo two >> super/sub/tracked",
        dir_ / "listed");
  writeScript(dir_ / "listed/super/git", marking());
  shell("GIT_EXEC_PATH=. git status --porcelain >/dev/null 2>&1 || true", dir_ / "listed/super");
  ASSERT_TRUE(marked()) << "plain git status ran no planted git";
  for (const std::optional<std::string>& pwd : pwds) {
    SCOPED_TRACE("GIT_EXEC_PATH with PWD " + pwd.value_or("unset"));
    ::unlink((dir_ / "mark").c_str());
    RunOptions options = vornel({dir_ / "listed"});
    options.cwd = start;
    options.env["PWD"] = pwd;
    options.env["GIT_EXEC_PATH"] = ".";
    const RunResult result = runProgram(options);
    EXPECT_FALSE(marked());
    EXPECT_EQ(stateOf(result.out, "super"), kModified);
    EXPECT_EQ(result.exitCode, 0) << result.out;
  }
  if (!configVariables) {
    GTEST_SKIP() << "git before 2.32 reads no GIT_CONFIG_GLOBAL or GIT_CONFIG_SYSTEM: "
                    "their cases did not run";
  }
}

// Every file a traced run opened, by the path the kernel gave the
// descriptor, and every program it executed by an absolute path: strace's
// -y names each descriptor a call returned, so a relative path is resolved
// from the working directory of the process that opened it.
std::vector<std::string> pathsTouched(const std::string& trace) {
  std::vector<std::string> paths;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const size_t exec = line.find("execve(\"/");
    if (exec != std::string::npos && line.find(") = 0") != std::string::npos) {
      const size_t from = exec + 8;
      paths.push_back(line.substr(from, line.find('"', from) - from));
      continue;
    }
    // "... = 3</the/path>" at the end of a call that returned a descriptor
    const size_t opened = line.rfind(") = ");
    if (opened == std::string::npos || line.back() != '>') continue;
    const size_t from = line.find('<', opened);
    if (from == std::string::npos) continue;
    paths.push_back(line.substr(from + 1, line.size() - from - 2));
  }
  return paths;
}

// Of those, the ones inside repository that are not the repository's own
// content as git reads it: its .git, its directories, the tracked file it
// examines, and the files that steer git in any directory.
std::vector<std::string> strangersIn(const std::string& repository,
                                     const std::vector<std::string>& paths) {
  std::vector<std::string> strangers;
  for (const std::string& path : paths) {
    if (path.compare(0, repository.size() + 1, repository + "/") != 0) continue;
    const std::string inside = path.substr(repository.size() + 1);
    const std::string last = inside.substr(inside.rfind('/') + 1);
    struct stat status;
    const bool directory = ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (inside == ".git" || inside.compare(0, 5, ".git/") == 0 || inside == "tracked" ||
        directory || last == ".gitignore" || last == ".gitattributes" || last == ".gitmodules") {
      continue;
    }
    strangers.push_back(inside);
  }
  return strangers;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_F(OwnStateTest, NothingInTheRepositoryIsLoadedOrRunForTheEnvironment) {
  RunOptions probe;
  probe.program = "/bin/sh";
  probe.argv = {"sh", "-c", "strace -f -qq -o /dev/null true && command -v git"};
  const RunResult probed = runProgram(probe);
  if (probed.exitCode != 0) GTEST_SKIP() << "strace cannot trace here (or is not installed)";
  const std::string gitDirectory = probed.out.substr(0, probed.out.rfind('/'));

  // Where the run begins: the user's config, with a filter driver of their
  // own that git starts through PATH for the repository's tracked file.
  const std::string start = dir_ / "start";
  makeDirectory(start);
  writeFile(start + "/.gitconfig", "[filter \"mine\"]\n\tclean = decoy-filter\n");
  makeDirectory(dir_ / "listed");
  makeRepository("listed/r", true);
  const std::string repository = dir_ / "listed/r";
  shell("echo 'tracked filter=mine' > .gitattributes && echo two >> tracked", repository);

  // A decoy in the repository for every variable below: every library git
  // and its shell load, an audit and a preloaded library, a character set
  // converter, a locale, a message catalogue and zone files, a config, and
  // a git and the filter's program, each where its relative or empty
  // element would lead from inside the repository.
  shell(R"sh(for d in . lib; do
  mkdir -p $d
  for l in $(ldd "$(command -v git)" /bin/sh | sed -n 's|.*/\(lib[^ /]*\) .*|\1|p'); do
    echo junk > $d/$l
  done
done
echo junk > lib/audit.so; echo junk > lib/preload.so
mkdir -p gconv && echo junk > gconv/gconv-modules && echo junk > gconv/gconv-modules.cache
for l in C.UTF-8 C.utf8; do mkdir -p loc/$l && echo junk > loc/$l/LC_CTYPE; done
mkdir -p po/de/LC_MESSAGES && echo junk > po/de/LC_MESSAGES/git.mo
mkdir -p zoneinfo/Decoy && echo junk > zoneinfo/Decoy/Zone && mkdir -p tmp
mkdir -p cfg/git && printf '[core]\n\tbare = true\n' > cfg/git/config && cp cfg/git/config .gitconfig
mkdir -p bin
for p in git decoy-filter git-status; do
  for d in . bin; do printf '#!/bin/sh\ntouch "%s"\n' "$MARK" > $d/$p && chmod +x $d/$p; done
done
)sh",
        repository);
  std::map<std::string, std::string> variables = {
      {"PATH", gitDirectory + "::bin:/usr/bin:/bin"},
      {"LD_LIBRARY_PATH", ":lib"},
      {"LD_PRELOAD", "lib/preload.so"},
      {"LD_AUDIT", "lib/audit.so"},
      {"LD_DEBUG", "files"},
      {"LD_DEBUG_OUTPUT", "debug"},
      {"LD_PROFILE_OUTPUT", "prof"},
      {"LD_ORIGIN_PATH", "bin"},
      {"GCONV_PATH", "gconv"},
      {"LOCPATH", "loc"},
      {"LC_ALL", "C.UTF-8"},
      {"LANGUAGE", "de"},
      {"GIT_TEXTDOMAINDIR", "po"},
      {"TZDIR", "zoneinfo"},
      {"TZ", ":Decoy/Zone"},
      {"TMPDIR", "tmp"},
      {"HOME", "."},
      {"XDG_CONFIG_HOME", "cfg"},
      {"GIT_EXEC_PATH", "bin"},
      {"MARK", dir_ / "mark"},
  };
  const std::string trace = dir_ / "trace";
  const auto traced = [&](const std::vector<std::string>& command, const std::string& cwd) {
    ::unlink(trace.c_str());
    RunOptions options;
    options.program = "/usr/bin/strace";
    options.argv = {"strace", "-f", "-qq", "-y", "-e", "trace=open,openat,execve", "-o", trace};
    // Set for what strace runs alone: strace itself loads as usual.
    for (const auto& [name, value] : variables) {
      options.argv.insert(options.argv.end(), {"-E", name + "=" + value});
    }
    options.argv.insert(options.argv.end(), command.begin(), command.end());
    options.cwd = cwd;
    const RunResult result = runProgram(options);
    RunOptions read;
    read.program = "/bin/cat";
    read.argv = {"cat", trace};
    return std::pair{result, strangersIn(repository, pathsTouched(runProgram(read).out))};
  };

  // The decoys are where a process that runs in the repository finds them.
  const auto plain = traced({"git", "status", "--porcelain"}, repository);
  ASSERT_NE(joinedLines(plain.second), "") << "plain git status touched no decoy";

#ifdef __SANITIZE_ADDRESS__
  // The leak checker cannot run under a tracer, and says so by failing.
  const char* asan = std::getenv("ASAN_OPTIONS");
  variables["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0";
#endif
  const auto [result, strangers] = traced({vornelBinary(), dir_ / "listed"}, start);
  EXPECT_EQ(joinedLines(strangers), "");
  EXPECT_FALSE(marked());
  EXPECT_EQ(stateOf(result.out, "r"), kModified) << result.out;
  EXPECT_EQ(result.exitCode, 0);

  // From a start whose name holds the separators of PATH, LD_LIBRARY_PATH
  // and LD_PRELOAD, an element that needs it cannot be written: split
  // there, it would name the places inside the repository where decoys
  // wait too.
  const std::string split = dir_ / "back:up;my place";
  makeDirectory(split);
  shell("cp start/.gitconfig '" + split + "'/", dir_.path());
  shell(R"sh(for d in 'up;my place' 'my place' place up 'up;my'; do
  mkdir -p "$d" && cp -r lib bin gconv loc po zoneinfo cfg tmp .gitconfig lib*.so* "$d"/
done)sh",
        repository);
  const auto [fromSplit, splitStrangers] = traced({vornelBinary(), dir_ / "listed"}, split);
  EXPECT_EQ(joinedLines(splitStrangers), "");
  EXPECT_FALSE(marked());
  EXPECT_EQ(stateOf(fromSplit.out, "r"), kModified) << fromSplit.out;
  EXPECT_EQ(fromSplit.exitCode, 0);
}

// With an empty LD_DEBUG_OUTPUT the loader writes ".PID" into its working
// directory: git's is the repository.
TEST_F(OwnStateTest, TheLoadersEmptyOutputPrefixIsTheStartDirectory) {
  makeDirectory(dir_ / "start");
  makeDirectory(dir_ / "listed");
  makeRepository("listed/r");
  RunOptions options = vornel({dir_ / "listed"});
  options.cwd = dir_ / "start";
  options.env["LD_DEBUG"] = "files";
  options.env["LD_DEBUG_OUTPUT"] = "";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(stateOf(result.out, "r"), kUntracked);
  const std::vector<std::string> left = directoryOrder(dir_ / "listed/r");
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) {
                            return name.size() > 1 && name[0] == '.' && name[1] >= '0' &&
                                   name[1] <= '9';
                          }),
            0);
}

// A PATH element through a link and "..": the kernel, and the shell with
// it, take ".." from the link's target, not from the link's own folder.
TEST_F(OwnStateTest, ThePathElementIsFollowedAsTheKernelFollowsIt) {
  makeDirectory(dir_ / "a");
  makeDirectory(dir_ / "a/sub");
  makeDirectory(dir_ / "a/bin");
  makeDirectory(dir_ / "bin");
  writeScript(dir_ / "a/bin/git", "echo '?? x'\n");
  writeScript(dir_ / "bin/git", "echo ' M x'\n");  // beside the link
  makeSymlink(dir_ / "a/sub", dir_ / "link");
  makeDirectory(dir_ / "listed");
  makeDirectory(dir_ / "listed/r");
  makeDirectory(dir_ / "listed/r/.git");
  RunOptions shellRun;
  shellRun.program = "/bin/sh";
  shellRun.argv = {"sh", "-c", "git"};
  shellRun.env["PATH"] = dir_ / "link/../bin";
  ASSERT_EQ(runProgram(shellRun).out, "?? x\n");
  RunOptions options = vornel({dir_ / "listed"});
  options.env["PATH"] = dir_ / "link/../bin";
  const RunResult result = runProgram(options);
  EXPECT_EQ(stateOf(result.out, "r"), kUntracked) << result.out;
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(OwnStateTest, TheGitFoundIsTheGitRun) {
  const std::string start = dir_ / "start";
  makeDirectory(start);
  writeScript(start + "/git", "echo '?? x'\n");
  makeDirectory(dir_ / "listed");
  makeDirectory(dir_ / "listed/r");
  makeDirectory(dir_ / "listed/r/.git");
  writeScript(dir_ / "listed/r/git", marking() + "echo '## planted'\n");
  // Each names the working directory of whoever looks: vornel's where the
  // search is made, the repository where git would be started.
  for (const std::string element : {"/proc/self/cwd", "/proc/thread-self/cwd"}) {
    SCOPED_TRACE(element);
    RunOptions options = vornel({dir_ / "listed"});
    options.cwd = start;
    options.env["PATH"] = element + ":/usr/bin:/bin";
    const RunResult result = runProgram(options);
    EXPECT_FALSE(marked());
    EXPECT_EQ(stateOf(result.out, "r"), kUntracked);
    EXPECT_EQ(result.exitCode, 0);
  }
}

TEST_F(OwnStateTest, RowsAndStatesDescribeTheSameDirectory) {
  // Listed through a link and "..": the listing is of far, and so are the
  // states, though lnk/../other cleans to ./other.
  makeDirectory(dir_ / "far");
  makeDirectory(dir_ / "far/sub");
  makeRepository("far/other");
  makeDirectory(dir_ / "other");
  makeSymlink("far/sub", dir_ / "lnk");
  RunOptions throughLink = vornel({"lnk/.."});
  throughLink.cwd = dir_.path();
  const RunResult linked = runProgram(throughLink);
  EXPECT_EQ(stateOf(linked.out, "other"), kUntracked);
  EXPECT_EQ(stateOf(linked.out, "sub"), "");
  EXPECT_EQ(linked.exitCode, 0);

  // Renamed by the first git that runs: every later entry is still found.
  makeDirectory(dir_ / "bin");
  writeScript(dir_ / "bin/git",
              "[ ! -d \"$LISTED\" ] || mv \"$LISTED\" \"$LISTED-moved\"\n"
              "echo '?? x'\n");
  makeDirectory(dir_ / "moving");
  for (const std::string name : {"a", "b", "c"}) {
    makeDirectory(dir_ / "moving/" + name);
    makeDirectory(dir_ / "moving/" + name + "/.git");
  }
  RunOptions moving = vornel({dir_ / "moving"});
  moving.env["PATH"] = dir_ / "bin:/usr/bin:/bin";
  moving.env["LISTED"] = dir_ / "moving";
  const RunResult moved = runProgram(moving);
  for (const std::string name : {"a", "b", "c"}) EXPECT_EQ(stateOf(moved.out, name), kUntracked);
  EXPECT_EQ(moved.exitCode, 0);

  // A path so long that "<path>/<name>/.git" would exceed what the system
  // takes, though the entry itself is within it: a plain directory.
  std::string deep = dir_ / "deep";
  makeDirectory(deep);
  const std::string longest(255, 'n');
  const size_t wanted = 4096 - 1 - longest.size() - 3;  // room for the entry, not for "/.git"
  while (wanted - deep.size() > 201) {
    deep += "/" + std::string(200, 'd');
    makeDirectory(deep);
  }
  deep += "/" + std::string(wanted - deep.size() - 1, 'e');
  makeDirectory(deep);
  ASSERT_LT(deep.size() + 1 + longest.size(), size_t{4096});
  ASSERT_GE(deep.size() + 1 + longest.size() + 5, size_t{4096});
  makeDirectory(deep + "/" + longest);
  const RunResult result = runProgram(vornel({deep}));
  EXPECT_EQ(stateOf(result.out, longest), "");
  EXPECT_EQ(result.exitCode, 0) << result.out;
}

}  // namespace
}  // namespace vornel::testing
