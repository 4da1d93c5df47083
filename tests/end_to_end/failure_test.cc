// Failures of the directory steps and of standard output, as the built
// program reports them.

#include <sys/stat.h>

#include <gtest/gtest.h>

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
  writeFile(dir / "file");
  const std::vector<std::string> commands[] = {{dir.path()}, {"-version"}, {dir / "missing"}};
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments.front());
    RunOptions options = vornel(arguments);
    options.stdoutTo = StdoutTo::kDevFull;
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.err, "vornel: write error: no space left on device\n");
    EXPECT_EQ(result.exitCode, 1);
  }
}

}  // namespace
}  // namespace vornel::testing
