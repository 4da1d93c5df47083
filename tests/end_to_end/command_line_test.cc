// The command line as the built program answers it: flags, usage, the
// operand rule and the working directory.

#include <unistd.h>

#include <gtest/gtest.h>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"
#include "support/usage_text.h"

namespace vornel::testing {
namespace {

const std::string kUsage = usage();
const std::string kEmptyHeader = header(4);
const std::string kVersionLine = "vornel version " VORNEL_VERSION "\n";

TEST(CommandLineEndToEndTest, AnswersFlagsOperandsAndErrors) {
  TempDir dir;
  makeDirectory(dir / "work");
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int exitCode;
  };
  const Case cases[] = {
      {{"-version"}, kVersionLine, "", 0},
      // The directory is never looked at.
      {{"-version", "no-such-dir"}, kVersionLine, "", 0},
      {{"--version=true", "work"}, kVersionLine, "", 0},
      // Every flag is parsed before the version is answered.
      {{"-version", "-x"}, "", "flag provided but not defined: -x\n" + kUsage, 2},
      {{"-h"}, "", kUsage, 0},
      {{"-help=x"}, "", kUsage, 0},
      {{"-x"}, "", "flag provided but not defined: -x\n" + kUsage, 2},
      {{"-version=maybe"},
       "",
       "invalid boolean value \"maybe\" for -version: parse error\n" + kUsage,
       2},
      {{"-version=\"\\\t\x01\xff\xc3\xa9"},
       "",
       "invalid boolean value \"\\\"\\\\\\t\\x01\\xff\xc3\xa9\" for -version: parse error\n" +
           kUsage,
       2},
      {{"---version"}, "", "bad flag syntax: ---version\n" + kUsage, 2},
      // Parsing stops at work; the -version after it is ignored.
      {{"work", "-version"}, kEmptyHeader, "", 0},
      // The first raw argument is the operand, even when it was a flag.
      {{"-version=false", "work"},
       "Error opening directory: open -version=false: no such file or directory\n",
       "",
       1},
      {{"--", "work"}, "Error opening directory: open --: no such file or directory\n", "", 1},
      {{""}, "Error opening directory: open : no such file or directory\n", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    RunOptions options = vornel(c.arguments);
    options.cwd = dir.path();
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

TEST(CommandLineEndToEndTest, UsageNamesTheProgramExactlyAsInvoked) {
  RunOptions options = vornel({"-nope"});
  options.argv[0] = "./odd name";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.err, "flag provided but not defined: -nope\n" + usage("./odd name"));
  EXPECT_EQ(result.exitCode, 2);
}

TEST(CommandLineEndToEndTest, ArgumentTextOnATerminalIsMadeHarmless) {
  // A flag that would retitle the terminal, from a program whose own name
  // would recolour it.
  RunOptions options = vornel({"-\x1b]0;pwned\a"});
  options.argv[0] = "\x1b[31mvornel";
  RunResult result = runProgram(options);
  EXPECT_EQ(result.err,
            "flag provided but not defined: -\x1b]0;pwned\a\n" + usage("\x1b[31mvornel"));
  options.stderrToTerminal = true;
  result = runProgram(options);
  EXPECT_EQ(result.err, "flag provided but not defined: -?]0;pwned?\n" + usage("?[31mvornel"));
  EXPECT_EQ(result.exitCode, 2);
  // The usage alone, asked for.
  options.argv[1] = "-h";
  result = runProgram(options);
  EXPECT_EQ(result.err, usage("?[31mvornel"));
  EXPECT_EQ(result.exitCode, 0);
}

TEST(CommandLineEndToEndTest, WithoutArgumentsAtAllListsTheWorkingDirectory) {
  TempDir dir;
  RunOptions options = vornel({});
  options.argv.clear();
  options.cwd = dir.path();
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out, kEmptyHeader);
  EXPECT_EQ(result.exitCode, 0);
}

TEST(CommandLineEndToEndTest, WorkingDirectoryTakesPwdOnlyWhenItNamesDot) {
  TempDir dir;
  makeDirectory(dir / "here");
  writeFile(dir / "here/x");
  makeDirectory(dir / "elsewhere");
  // An absolute PWD naming "." is used as it is, even spelled oddly: padded
  // with "/." until the path of an entry under it exceeds PATH_MAX, it
  // shows up in the lstat error.
  std::string spelled = dir / "here";
  while (spelled.size() < 4000) spelled += "/.";
  const std::string longName(120, 'n');
  writeFile(dir / ("here/" + longName));
  const std::string top = header(120);

  struct Case {
    const char* what;
    std::optional<std::string> pwd;
    bool listsHere;
  };
  const Case cases[] = {
      {"unset", std::nullopt, true},
      {"relative", "here", true},
      {"another directory", dir / "elsewhere", true},
      {"missing", dir / "gone", true},
      {"the same directory", spelled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions options = vornel({});
    options.cwd = dir / "here";
    options.env["PWD"] = c.pwd;
    const RunResult result = runProgram(options);
    if (c.listsHere) {
      EXPECT_EQ(result.out.substr(0, top.size()), top);
      EXPECT_EQ(result.exitCode, 0);
    } else {
      EXPECT_EQ(result.out, "Error reading directory contents: lstat " + spelled + "/" + longName +
                                ": file name too long\n");
      EXPECT_EQ(result.exitCode, 1);
    }
  }
}

TEST(CommandLineEndToEndTest, WorkingDirectoryFailuresAreReported) {
  TempDir dir;
  makeDirectory(dir / "gone");
  {
    // A working directory removed from under the process.
    RunOptions options;
    options.program = "/bin/sh";
    options.argv = {"sh", "-c",         "cd \"$1\" && rmdir \"$1\" && exec \"$2\"",
                    "sh", dir / "gone", vornelBinary()};
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, "Error getting current directory: getwd: no such file or directory\n");
    EXPECT_EQ(result.exitCode, 1);
  }
  {
    // Made readable but not searchable once entered, so "." itself cannot
    // be examined. Its owner is the user who enters it, who alone may then
    // take the permission away.
    makeDirectory(dir / "closed");
    const uid_t user = unprivilegedUser();
    ASSERT_EQ(chown((dir / "closed").c_str(), user, user), 0);
    RunOptions options;
    options.program = "/bin/sh";
    options.argv = {"sh", "-c",           "cd \"$1\" && chmod 0444 \"$1\" && exec \"$2\"",
                    "sh", dir / "closed", vornelBinary()};
    options.user = user;
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, "Error getting current directory: stat .: permission denied\n");
    EXPECT_EQ(result.exitCode, 1);
  }
}

}  // namespace
}  // namespace vornel::testing
