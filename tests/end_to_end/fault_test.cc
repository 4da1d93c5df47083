// System calls failing under the built program, made to fail on cue by the
// fault-injection library it is started with.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"
#include "support/usage_text.h"

namespace vornel::testing {
namespace {

const std::string kGitLead = "Error running `git status` command: ";

class FaultTest : public ::testing::Test {
 protected:
  // A repository with a stand-in git that finds an untracked file, and two
  // files, "notes.txt" having the longest name of all.
  void SetUp() override {
    makeDirectory(dir_ / "tree");
    makeDirectory(dir_ / "tree/repo");
    makeDirectory(dir_ / "tree/repo/.git");
    writeFile(dir_ / "tree/notes.txt", "notes");
    writeFile(dir_ / "tree/gone");
    makeDirectory(dir_ / "alone");
    makeDirectory(dir_ / "alone/repo");
    makeDirectory(dir_ / "alone/repo/.git");
    makeDirectory(dir_ / "bin");
    writeScript(dir_ / "bin/git", "echo '?? new'");
  }

  RunResult run(const std::string& directory, const std::string& fault) {
    RunOptions options = vornel({dir_ / directory});
    options.env["PATH"] = dir_ / "bin";
    if (!fault.empty()) withFault(options, fault);
    return runProgram(options);
  }

  TempDir dir_;
};

// The listing without the row of one entry.
std::string withoutRow(const std::string& listing, const std::string& name) {
  std::istringstream lines(listing);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\t" + name + " ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST_F(FaultTest, InterruptionsAndShortWritesChangeNothing) {
  for (const std::string directory : {"tree", "alone"}) {
    const RunResult normal = run(directory, "");
    ASSERT_EQ(normal.exitCode, 0) << normal.out;
    ASSERT_NE(normal.out.find("Untracked Files"), std::string::npos) << normal.out;
    // Every open, openat, read, readlink, write, ioctl, stat, directory
    // read, poll and wait is interrupted before it succeeds; standard output, set not to block by
    // someone else, is full every other time.
    for (const std::string fault : {"eintr", "write:short", "write:EAGAIN"}) {
      SCOPED_TRACE(directory + " " + fault);
      const RunResult faulty = run(directory, fault);
      EXPECT_EQ(faulty.out, normal.out);
      EXPECT_EQ(faulty.err, "");
      EXPECT_EQ(faulty.exitCode, 0);
    }
  }
}

TEST_F(FaultTest, FullNonBlockingStandardErrorIsWaitedFor) {
  RunOptions options = vornel({"-x"});
  withFault(options, "write:EAGAIN");
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.err, "flag provided but not defined: -x\n" + usage());
  EXPECT_EQ(result.exitCode, 2);
}

TEST_F(FaultTest, DirectoryRenamedWhileReadIsListedWhole) {
  // Enough entries for several reads of the directory.
  makeDirectory(dir_ / "many");
  for (int i = 0; i < 3000; ++i) writeFile(dir_ / ("many/entry-" + std::to_string(i)));
  const RunResult normal = run("many", "");
  const RunResult faulty = run("many", "getdents64:rename:" + dir_ / "moved");
  EXPECT_EQ(faulty.out, normal.out);
  EXPECT_EQ(faulty.err, "");
  EXPECT_EQ(faulty.exitCode, 0);
}

TEST_F(FaultTest, WithoutAnEndDescriptorGitsLeftoversAreNotWaitedFor) {
  // git ends at once, leaving a process behind that holds its standard
  // output open and leaves a mark only when it ends, a few seconds later.
  writeScript(dir_ / "bin/git",
              "echo '?? new'\n(/bin/sleep 3; /bin/touch \"" + dir_ / "late" + "\") &\n");
  for (const std::string fault : {"clone:nopidfd", "clone:EINVAL:pidfd"}) {
    SCOPED_TRACE(fault);
    const RunResult result = run("alone", fault);
    EXPECT_NE(result.out.find("Untracked Files"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(::access((dir_ / "late").c_str(), F_OK), 0) << "vornel waited for the leftover";
  }
}

TEST_F(FaultTest, AStartThatCopiesMemoryEndsAsOneThatSharesIt) {
  // As under qemu-user: the child runs after vornel has looked for its
  // exec error, which it can then only read once the child has ended.
  writeFile(dir_ / "broken-git", "#!/nonexistent/interpreter\n");
  changeMode(dir_ / "broken-git", 0755);
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "git cannot be run" : "git runs");
    if (broken) {
      ASSERT_EQ(::rename((dir_ / "broken-git").c_str(), (dir_ / "bin/git").c_str()), 0);
    }
    const RunResult normal = run("tree", "");
    const RunResult copied = run("tree", "clone:copy");
    EXPECT_EQ(copied.out, normal.out);
    EXPECT_EQ(copied.exitCode, normal.exitCode);
    EXPECT_NE(normal.out.find(broken ? kGitLead + "fork/exec " + dir_ / "bin/git" +
                                           ": no such file or directory\n"
                                     : "Untracked Files"),
              std::string::npos)
        << normal.out;
  }
}

TEST_F(FaultTest, RunningOutOfMemoryIsReported) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail on cue";
#endif
  // Every buffer of 64 KiB or more is refused.
  RunOptions options = vornel({dir_ / "alone"});
  withAllocationLimit(options, 65536);
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vornel: cannot allocate memory\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(FaultTest, EntryThatVanishesBeforeItsLstatIsLeftOut) {
  const RunResult normal = run("tree", "");
  const RunResult faulty = run("tree", "lstat:ENOENT:gone");
  EXPECT_EQ(faulty.out, withoutRow(normal.out, "gone"));
  EXPECT_NE(faulty.out, normal.out);
  EXPECT_EQ(faulty.err, "");
  EXPECT_EQ(faulty.exitCode, 0);
}

TEST_F(FaultTest, FailedStepsAreReportedWithTheSystemsReason) {
  const std::string top = header(4);
  struct Case {
    std::string directory;
    std::string fault;
    std::string out;
    std::string err = "";
  };
  const Case cases[] = {
      {"tree", "write:EIO", "", "vornel: write error: input/output error\n"},
      {"tree", "lstat:EIO:gone",
       "Error reading directory contents: lstat " + dir_ / "tree/gone" + ": input/output error\n"},
      {"tree", "getdents64:EIO",
       "Error reading directory contents: readdirent " + dir_ / "tree" + ": input/output error\n"},
      // The steps of starting git, in a directory holding only the repository.
      {"alone", "open:ENOENT:/dev/null",
       top + kGitLead + "open /dev/null: no such file or directory\n"},
      {"alone", "pipe2:EMFILE", top + kGitLead + "pipe: too many open files\n"},
      {"alone", "clone:EAGAIN",
       top + kGitLead + "fork/exec " + dir_ / "bin/git" + ": resource temporarily unavailable\n"},
      {"alone", "openat:EACCES:repo",
       top + "Error changing to git repository directory: chdir " + dir_ / "alone/repo" +
           ": permission denied\n"},
      // Reading what git says.
      {"alone", "poll:ENOMEM", top + kGitLead + "poll: cannot allocate memory\n"},
      {"alone", "read:EIO", top + kGitLead + "read: input/output error\n"},
      {"alone", "waitid:EINVAL", top + kGitLead + "wait: invalid argument\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const RunResult result = run(c.directory, c.fault);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, 1);
  }

  // What is left in a pipe is asked for only once git has ended while
  // something it left behind holds the pipe open.
  writeScript(dir_ / "bin/git", "echo '?? new'\n/bin/sleep 1 &\n");
  const RunResult result = run("alone", "ioctl:EIO");
  EXPECT_EQ(result.out, top + kGitLead + "ioctl: input/output error\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 1);
}

}  // namespace
}  // namespace vornel::testing
