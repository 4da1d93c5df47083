// Failures of the directory steps and of standard output, as the built
// program reports them.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"

namespace vornel::testing {
namespace {

TEST(FailureTest, DirectoryStepsReportTheirErrorText) {
  TempDir dir;
  writeFile(dir / "file");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  makeDirectory(dir / "private", 0);
  // Readable but not searchable: its names can be read, not examined.
  makeDirectory(dir / "unsearchable", 0755);
  writeFile(dir / "unsearchable/inside");
  changeMode(dir / "unsearchable", 0444);
  const uid_t unprivileged = unprivilegedUser();
  struct Case {
    std::string operand;
    std::optional<uid_t> user;
    std::string out;
  };
  const Case cases[] = {
      {"missing", std::nullopt,
       "Error opening directory: open missing: no such file or directory\n"},
      {"file/x", std::nullopt, "Error opening directory: open file/x: not a directory\n"},
      {"private", unprivileged, "Error opening directory: open private: permission denied\n"},
      // Not a directory: no header is printed.
      {"file", std::nullopt,
       "Error reading directory contents: readdirent file: not a directory\n"},
      // A named pipe must not wait for a writer.
      {"fifo", std::nullopt,
       "Error reading directory contents: readdirent fifo: not a directory\n"},
      {"/dev/null", std::nullopt,
       "Error reading directory contents: readdirent /dev/null: not a directory\n"},
      // The path is dir exactly as given, uncleaned.
      {"./unsearchable/", unprivileged,
       "Error reading directory contents: lstat ./unsearchable//inside: permission denied\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    RunOptions options = vornel({c.operand});
    options.cwd = dir.path();
    options.user = c.user;
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 1);
  }
}

TEST(FailureTest, ErrorPathsAreMadeHarmlessOnATerminal) {
  RunOptions options = vornel({"/nonexistent/\x1b[2J\xc2\x9b"});
  options.stdoutTo = StdoutTo::kTerminal;
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out,
            "Error opening directory: open /nonexistent/?[2J?: no such file or directory\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST(FailureTest, LostOutputIsAWriteErrorNeverSuccess) {
  TempDir dir;
  makeDirectory(dir / "listed");
  writeFile(dir / "listed/file");
  // An empty directory, whose header is all there is to write.
  makeDirectory(dir / "empty");
  const std::vector<std::string> commands[] = {
      {dir / "listed"}, {dir / "empty"}, {"-version"}, {dir / "missing"}};
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments.front());
    RunOptions options = vornel(arguments);
    options.stdoutTo = StdoutTo::kDevFull;
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.err, "vornel: write error: no space left on device\n");
    EXPECT_EQ(result.exitCode, 1);
  }
}

TEST(FailureTest, RunningOutOfMemoryAtAnyPointIsAMessage) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's runtime needs far more address space than a run";
#endif
  TempDir dir;
  makeDirectory(dir / "listed");
  for (const std::string name : {"a", "b", "c"}) writeFile(dir / ("listed/" + name));
  // A repository whose config names a filter, so that vornel reads a long
  // answer of git's while git runs; git notes its process, and lingers a
  // moment before it ends, so that vornel ending first would show.
  for (const std::string path : {"repository", "repository/r", "repository/r/.git"}) {
    makeDirectory(dir / path);
  }
  writeFile(dir / "repository/r/.git/config", "[filter \"x\"]\n");
  makeDirectory(dir / "bin");
  writeScript(dir / "bin/git", R"(echo $$ >"$PIDS"
if [ "$1" = config ]; then
  printf 'local\000core.x\n'
  i=0
  while [ $i -lt 200 ]; do
    printf '%s' xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
    i=$((i + 1))
  done
  printf '\000'
else
  echo '?? x'
fi
sleep 0.05
)");
  const std::string pids = dir / "pids";
  // vornel under an address-space limit of that many KiB.
  const auto runWithin = [&](size_t kib, const std::string& argument) {
    ::unlink(pids.c_str());
    RunOptions options;
    options.program = "/bin/bash";
    options.argv = {"bash",
                    "-c",
                    "ulimit -v \"$1\" && exec \"$0\" \"$2\"",
                    vornelBinary(),
                    std::to_string(kib),
                    argument};
    options.env["PATH"] = dir / "bin:/usr/bin:/bin";
    options.env["PIDS"] = pids;
    return runProgram(options);
  };
  // Whether the last git started is still running.
  const auto gitRuns = [&] {
    std::ifstream in(pids);
    pid_t pid = 0;
    return (in >> pid) && ::kill(pid, 0) == 0;
  };
  for (const std::string& argument :
       {std::string("-version"), dir / "listed", dir / "repository"}) {
    SCOPED_TRACE(argument);
    const std::string whole = runWithin(size_t{1} << 20, argument).out;
    ASSERT_NE(whole, "");
    // The least limit the whole run fits in, give or take a step.
    size_t fails = 0;
    size_t fits = size_t{1} << 20;
    while (fits - fails > 4) {
      const size_t middle = (fails + fits) / 2;
      (runWithin(middle, argument).out == whole ? fits : fails) = middle;
    }
    // Below it, every step of the run meets the limit at some point, from
    // the loader's first mappings on. Where vornel's own code runs, the
    // outcome is its message; before that, the loader's or the shell's.
    for (size_t kib = fits > 512 ? fits - 512 : 4; kib <= fits + 64; kib += 4) {
      SCOPED_TRACE(std::to_string(kib) + " KiB");
      const RunResult result = runWithin(kib, argument);
#ifdef VORNEL_STATIC_BINARY
      // A static C library's own start-up, before main, uses an allocation
      // that failed (setting up the library search paths): SIGSEGV, where
      // the dynamic loader would say so and exit with 127.
      if (result.signal == SIGSEGV && result.out.empty()) continue;
#endif
      ASSERT_EQ(result.signal, 0) << result.err;
      // However it ended, vornel waited for git first.
      EXPECT_FALSE(gitRuns());
      if (result.exitCode == 0) {
        EXPECT_EQ(result.out, whole);
      } else if (result.exitCode == 1 && result.err.empty()) {
        // git, under the same limit, failed: its failure is the message.
        EXPECT_NE(result.out.find("\nError running `git status` command: "), std::string::npos)
            << result.out;
      } else if (result.exitCode == 1) {
        EXPECT_EQ(result.err, "vornel: cannot allocate memory\n");
      } else {
        // Refused before vornel's own code ran: by the kernel, which the
        // shell reports (126), or by the loader (127).
        EXPECT_TRUE(result.exitCode == 126 || result.exitCode == 127) << result.exitCode;
        EXPECT_EQ(result.out, "");
      }
    }
  }
}

}  // namespace
}  // namespace vornel::testing
