// The built program where its surroundings are unusual: standard streams
// closed at start, a reader that goes away, names of every byte, paths
// longer than the system takes, tight limits, and a very large directory.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"

namespace vornel::testing {
namespace {

const int64_t kApril5 = utcInstant(2023, 4, 5, 12, 0);

std::string readWhole(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// vornel on dir, started by a shell that first applies redirections.
RunOptions vornelAfter(const std::string& redirections, const std::string& dir) {
  RunOptions options;
  options.program = "/bin/sh";
  options.argv = {"sh", "-c", "exec \"$0\" \"$1\" " + redirections, vornelBinary(), dir};
  return options;
}

TEST(RobustnessTest, ClosedStandardStreamsAreNotReusedForOtherFiles) {
  TempDir dir;
  makeDirectory(dir / "bin");
  makeDirectory(dir / "tree");
  makeDirectory(dir / "tree/r");
  makeDirectory(dir / "tree/r/.git");
  // The stand-in git reports what it inherited and then finds a change.
  writeScript(dir / "bin/git", shellQuoted(LIST_DESCRIPTORS) + " && echo ' M file'\n");
  RunOptions plain = vornel({dir / "tree"});
  plain.env["PATH"] = dir / "bin";
  plain.env["DESCRIPTOR_REPORT"] = dir / "report";
  const RunResult normal = runProgram(plain);
  ASSERT_EQ(normal.exitCode, 0);
  ASSERT_NE(normal.out.find("Modified Files"), std::string::npos) << normal.out;

  struct Case {
    std::string redirections;
    std::string out;
    std::string err;
    int exitCode;
  };
  const Case cases[] = {
      {"<&-", normal.out, "", 0},
      {"2>&-", normal.out, "", 0},
      // Nothing can be written, and that is a failure, not a quiet success.
      {">&-", "", "vornel: write error: bad file descriptor\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirections);
    ::unlink((dir / "report").c_str());
    RunOptions options = vornelAfter(c.redirections, dir / "tree");
    options.env = plain.env;
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.exitCode == 0) {
      EXPECT_EQ(readWhole(dir / "report"), "0 /dev/null\n1\n2\n");
    }
  }
}

TEST(RobustnessTest, ReaderThatGoesAwayEndsTheRunBySigpipe) {
  TempDir dir;
  makeDirectory(dir / "bin");
  makeDirectory(dir / "tree");
  // git is slow enough that the reader has gone before the first row.
  writeScript(dir / "bin/git", "sleep 0.2; echo '?? new'\n");
  for (const std::string repo : {"a", "b", "c"}) {
    makeDirectory(dir / ("tree/" + repo));
    makeDirectory(dir / ("tree/" + repo + "/.git"));
  }
  RunOptions options;
  options.program = "/bin/bash";
  options.argv = {"bash", "-c", "\"$0\" \"$1\" | head -n 1; echo \"status ${PIPESTATUS[0]}\"",
                  vornelBinary(), dir / "tree"};
  options.env["PATH"] = dir / "bin:/usr/bin:/bin";
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.out, header(4) + "status 141\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(RobustnessTest, NamesOfEveryByteAndOfTheLongestLengthAreListedAsStored) {
  TempDir dir;
  makeDirectory(dir / "tree");
  std::vector<std::string> names;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '/' || byte == '.') continue;  // "." alone is the directory itself
    names.push_back(std::string(1, static_cast<char>(byte)));
  }
  names.push_back("..x");
  names.push_back(std::string(255, 'n'));
  for (const std::string& name : names) {
    const std::string path = dir / ("tree/" + name);
    writeFile(path);
    changeMode(path, 0644);
    setModified(path, kApril5);
  }
  RunOptions options = vornel({dir / "tree"});
  const RunResult result = runProgram(options);

  std::string expected = header(255);
  for (const std::string& name : directoryOrder(dir / "tree")) {
    expected += row(kFile644, name + std::string(255 - name.size(), ' '), "0    ", "2023-04-05");
  }
  EXPECT_EQ(directoryOrder(dir / "tree").size(), names.size());
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(RobustnessTest, PathsLongerThanTheSystemTakesAreReportedAsSuch) {
  TempDir dir;
  // A directory whose own path fits but whose entries' paths do not.
  const std::string part(100, 'd');
  std::string deep = "tree";
  std::string script = "mkdir tree && cd tree";
  while (deep.size() + 1 + part.size() < PATH_MAX - 96) {
    deep += "/" + part;
    script += " && mkdir " + part + " && cd " + part;
  }
  shell(script + " && touch " + std::string(255, 'f'), dir.path());
  const std::string tooLong = deep + "/" + std::string(255, 'f');
  ASSERT_GT(tooLong.size(), static_cast<size_t>(PATH_MAX));
  const std::string missing(PATH_MAX + 10, 'm');
  // The last path the system takes, with its terminating null, and the
  // first it does not.
  const std::string fits = deep + "/a";
  const std::string longest(PATH_MAX - 1 - fits.size() - 1, 'l');
  const std::string atLimit = deep + "/b";
  const std::string over(PATH_MAX - atLimit.size() - 1, 'o');
  shell("mkdir a b && touch a/" + longest + " b/" + over, dir / deep);

  struct Case {
    std::string operand;
    std::string out;
  };
  const Case cases[] = {
      {missing, "Error opening directory: open " + missing + ": file name too long\n"},
      {deep, "Error reading directory contents: lstat " + tooLong + ": file name too long\n"},
      {atLimit, "Error reading directory contents: lstat " + atLimit + "/" + over +
                    ": file name too long\n"},
  };
  for (const Case& c : cases) {
    RunOptions options = vornel({c.operand});
    options.cwd = dir.path();
    const RunResult result = runProgram(options);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 1);
  }
  RunOptions options = vornel({fits});
  options.cwd = dir.path();
  const RunResult listed = runProgram(options);
  EXPECT_EQ(listed.out.rfind(header(longest.size()), 0), 0u) << listed.out;
  EXPECT_NE(listed.out.find("\t" + longest + "\t"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(listed.exitCode, 0);
}

TEST(RobustnessTest, FileSizeLimitIsAWriteErrorWithItsMessage) {
  TempDir dir;
  makeDirectory(dir / "tree");
  // Far more than the 512 bytes the limit allows.
  for (int i = 0; i < 40; ++i) writeFile(dir / ("tree/file-" + std::to_string(i)));
  RunOptions options = vornelAfter(">\"$2\"", dir / "tree");
  options.argv[2] = "ulimit -f 1 && " + options.argv[2];
  options.argv.push_back(dir / "out");
  const RunResult result = runProgram(options);
  EXPECT_EQ(result.err, "vornel: write error: file too large\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(readWhole(dir / "out").size(), 512u);
}

TEST(RobustnessTest, SmallStackIsEnough) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's own frames need more stack than the limit";
#endif
  TempDir dir;
  makeDirectory(dir / "bin");
  writeScript(dir / "bin/git", "echo '?? x'\n");
  makeDirectory(dir / "tree");
  makeDirectory(dir / "tree/r");
  makeDirectory(dir / "tree/r/.git");
  RunOptions options = vornelAfter("", dir / "tree");
  options.argv[2] = "ulimit -s 32 && " + options.argv[2];
  options.env["PATH"] = dir / "bin:/usr/bin:/bin";
  const RunResult result = runProgram(options);
  EXPECT_NE(result.out.find("\x1b[34mUntracked Files\x1b[0m\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(RobustnessTest, MillionEntriesAreAllListed) {
  constexpr int kCount = 1000000;
  // In a temporary directory of its own like every other test: /dev/shm
  // would be faster, but in a chroot it may be the host's.
  TempDir dir;
  makeDirectory(dir / "tree");
  const int tree = ::open((dir / "tree").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  char name[16] = "";
  int created = 0;
  for (; tree >= 0 && created < kCount; ++created) {
    static_cast<void>(std::snprintf(name, sizeof name, "f%07d", created));
    const int fd = ::openat(tree, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) break;
    ::close(fd);
  }
  if (tree >= 0) ::close(tree);
  ASSERT_EQ(created, kCount) << name;

  const RunResult result = runProgram(vornel({dir / "tree"}));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  // Every name exactly once, each on a row of its own after the header.
  std::vector<bool> seen(kCount);
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  int rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    const size_t at = line.find("\tf");
    ASSERT_NE(at, std::string::npos) << line;
    const auto index = static_cast<int>(std::strtol(line.c_str() + at + 2, nullptr, 10));
    ASSERT_FALSE(seen[static_cast<size_t>(index)]) << line;
    seen[static_cast<size_t>(index)] = true;
  }
  EXPECT_EQ(rows, kCount);
}

}  // namespace
}  // namespace vornel::testing
