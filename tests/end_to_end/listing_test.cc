// The table as the built program prints it for small fixture trees.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

#include "end_to_end/runner.h"
#include "end_to_end/table_text.h"
#include "support/fixture.h"

namespace vornel::testing {
namespace {

const int64_t kApril5 = utcInstant(2023, 4, 5, 12, 0);
const std::string kHeaderWidth9 = header(9);

RunResult list(const std::string& dir, const std::optional<std::string>& tz = "UTC") {
  RunOptions options = vornel({dir});
  options.env["TZ"] = tz;
  return runProgram(options);
}

// The expected rows, one per name, put in the order the directory yields them.
std::string inDirectoryOrder(const std::string& dir,
                             const std::map<std::string, std::string>& rows) {
  std::string text;
  for (const std::string& name : directoryOrder(dir)) text += rows.at(name);
  return text;
}

TEST(ListingEndToEndTest, EmptyDirectoryPrintsTheHeaderAlone) {
  TempDir dir;
  const RunResult result = list(dir.path());
  EXPECT_EQ(result.out, header(4));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

TEST(ListingEndToEndTest, NameColumnIsAsWideAsTheLongestNameInBytes) {
  TempDir dir;
  writeFile(dir / "a.txt", "hello");
  writeFile(dir / "README.md");
  // A size of seven digits is written whole and pushes its tab along.
  ASSERT_EQ(truncate((dir / "README.md").c_str(), 1234567), 0);
  for (const char* name : {"a.txt", "README.md"}) {
    changeMode(dir / name, 0644);
    setModified(dir / name, kApril5);
  }
  const RunResult result = list(dir.path());
  EXPECT_EQ(
      result.out,
      kHeaderWidth9 +
          inDirectoryOrder(dir.path(),
                           {
                               {"a.txt", row(kFile644, "a.txt    ", "5    ", "2023-04-05")},
                               {"README.md", row(kFile644, "README.md", "1234567", "2023-04-05")},
                           }));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

// U+1F600 twenty times.
std::string grins() {
  std::string name;
  for (int i = 0; i < 20; ++i) name += "\xf0\x9f\x98\x80";
  return name;
}
const std::string kGrins = grins();

TEST(ListingEndToEndTest, PaddingCountsCharactersWhileTheWidthCountsBytes) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string header;
    std::map<std::string, std::string> nameCells;
  };
  const Case cases[] = {
      // é is two bytes: a width of 2 and one space after its one character.
      {"lone e-acute", {"\xc3\xa9"}, header(4), {{"\xc3\xa9", "\xc3\xa9 "}}},
      // Invalid bytes count one each; 日 is three bytes, one character.
      {"invalid UTF-8",
       {"\xff\xfe", "\xe6\x97\xa5x", "ab\xe6\x97"},
       header(4),
       {{"\xff\xfe", "\xff\xfe  "},
        {"\xe6\x97\xa5x", "\xe6\x97\xa5x  "},
        {"ab\xe6\x97", "ab\xe6\x97"}}},
      // Twenty characters of four bytes, alone, so that no earlier row has
      // made room: the cell's room is its bytes, 80, and its 60 spaces.
      {"four-byte characters", {kGrins}, header(80), {{kGrins, kGrins + std::string(60, ' ')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::map<std::string, std::string> rows;
    for (const std::string& name : c.names) {
      writeFile(dir / name);
      changeMode(dir / name, 0644);
      setModified(dir / name, kApril5);
      rows[name] = row(kFile644, c.nameCells.at(name), "0    ", "2023-04-05");
    }
    const RunResult result = list(dir.path());
    EXPECT_EQ(result.out, c.header + inDirectoryOrder(dir.path(), rows));
    EXPECT_EQ(result.exitCode, 0);
  }
}

TEST(ListingEndToEndTest, EveryKindOfEntryShowsItsModeLetters) {
  TempDir dir;
  const auto file = [&](const char* name, unsigned mode) {
    writeFile(dir / name);
    changeMode(dir / name, mode);
  };
  file("suid", 04755);
  file("sgid", 02755);
  file("sticky", 01644);
  makeSymlink("suid", dir / "link");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  changeMode(dir / "fifo", 0644);
  const int sock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir / "sock";
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(sock);
  changeMode(socketPath, 0755);
  makeDirectory(dir / "sub", 0755);
  for (const std::string& name : directoryOrder(dir.path())) setModified(dir / name, kApril5);
  struct stat sub;
  ASSERT_EQ(lstat((dir / "sub").c_str(), &sub), 0);
  std::string subSize = std::to_string(sub.st_size);
  subSize.resize(std::max<size_t>(subSize.size(), 5), ' ');

  const std::string rwxrwxrwx =
      kRead + kWrite + kExec + kRead + kWrite + kExec + kRead + kWrite + kExec;
  const std::string date = "2023-04-05";
  const RunResult result = list(dir.path());
  EXPECT_EQ(
      result.out,
      header(6) + inDirectoryOrder(
                      dir.path(),
                      {
                          {"suid", row(letter('u') + kPermissions755, "suid  ", "0    ", date)},
                          {"sgid", row(letter('g') + kPermissions755, "sgid  ", "0    ", date)},
                          {"sticky", row(letter('t') + kPermissions644, "sticky", "0    ", date)},
                          {"link", row(letter('L') + rwxrwxrwx, "link  ", "4    ", date)},
                          {"fifo", row(letter('p') + kPermissions644, "fifo  ", "0    ", date)},
                          {"sock", row(letter('S') + kPermissions755, "sock  ", "0    ", date)},
                          {"sub", row(kDir + kPermissions755, "sub   ", subSize, date)},
                      }));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

// The name carries the reason a run without root skips it, so that the
// test summary, which shows names alone, says why.
TEST(ListingEndToEndTest, RootOnlyDeviceNodesShowTheirModeLetters) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make device nodes";
  TempDir dir;
  ASSERT_EQ(mknod((dir / "chr").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  changeMode(dir / "chr", 0666);
  ASSERT_EQ(mknod((dir / "blk").c_str(), S_IFBLK | 0660, makedev(7, 0)), 0);
  changeMode(dir / "blk", 0660);
  for (const std::string& name : directoryOrder(dir.path())) setModified(dir / name, kApril5);
  const std::string permissions666 =
      kRead + kWrite + kDash + kRead + kWrite + kDash + kRead + kWrite + kDash;
  const std::string permissions660 =
      kRead + kWrite + kDash + kRead + kWrite + kDash + kDash + kDash + kDash;
  const RunResult result = list(dir.path());
  EXPECT_EQ(
      result.out,
      header(4) + inDirectoryOrder(
                      dir.path(),
                      {
                          {"chr", row(letter('D') + letter('c') + permissions666, "chr", "0    ",
                                      "2023-04-05")},
                          {"blk", row(letter('D') + permissions660, "blk", "0    ", "2023-04-05")},
                      }));
  EXPECT_EQ(result.exitCode, 0);
}

TEST(ListingEndToEndTest, DatesFollowTheTzRules) {
  TempDir dir;
  const std::string zoneFile = dir / "zone";
  {
    // A copy of a real zone under a path of our own.
    RunOptions copy;
    copy.program = "/bin/cp";
    copy.argv = {"cp", "/usr/share/zoneinfo/Asia/Tokyo", zoneFile};
    ASSERT_EQ(runProgram(copy).exitCode, 0);
  }
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  const std::string listed = dir / "listed";
  makeDirectory(listed);
  writeFile(listed + "/f");
  changeMode(listed + "/f", 0644);
  setModified(listed + "/f", utcInstant(2023, 4, 5, 23, 30));

  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"", "2023-04-05"},
      {"UTC", "2023-04-05"},
      {"Asia/Tokyo", "2023-04-06"},
      {":Asia/Tokyo", "2023-04-06"},
      {"America/Los_Angeles", "2023-04-05"},
      {"Pacific/Kiritimati", "2023-04-06"},
      {zoneFile, "2023-04-06"},
      // Understood only as a rule text, which names no zone file: UTC.
      {"JST-9", "2023-04-05"},
      {"Nowhere/Zone", "2023-04-05"},
      {dir / "no-such-zone", "2023-04-05"},
      // Not a regular file: read without waiting for a writer, and UTC.
      {dir / "fifo", "2023-04-05"},
      {"/dev/zero", "2023-04-05"},
  };
  for (const auto& [tz, date] : cases) {
    SCOPED_TRACE(*tz);
    const RunResult result = list(listed, tz);
    EXPECT_EQ(result.out, header(4) + row(kFile644, "f", "0    ", date));
    EXPECT_EQ(result.exitCode, 0);
  }
  // Unset, the zone is the system's own.
  EXPECT_EQ(list(listed, std::nullopt).out, list(listed, "/etc/localtime").out);
}

TEST(ListingEndToEndTest, NamesAreWrittenAsStoredUnlessOnATerminal) {
  TempDir dir;
  const std::string name =
      "a\x1b]0;title\x07"
      "b\xc2\x9b"
      "c\x9b\xff";
  // A second, shorter name: each row shows its own name alone.
  const std::string second = "z";
  for (const std::string& file : {name, second}) {
    writeFile(dir / file);
    changeMode(dir / file, 0644);
    setModified(dir / file, kApril5);
  }
  // On a terminal each control, and each byte outside valid UTF-8 (a raw
  // 0x9B is CSI to a terminal in another character set), is one "?"; the
  // width still comes from the stored bytes (17) and the padding from the
  // characters written (16).
  const std::map<std::string, std::pair<std::string, std::string>> cells = {
      {name, {name + " ", "a?]0;title?b?c?? "}},
      {second, {padded(second, 17), padded(second, 17)}},
  };
  std::string stored = header(17);
  std::string shown = header(17);
  for (const std::string& file : directoryOrder(dir.path())) {
    stored += row(kFile644, cells.at(file).first, "0    ", "2023-04-05");
    shown += row(kFile644, cells.at(file).second, "0    ", "2023-04-05");
  }

  RunOptions options = vornel({dir.path()});
  RunResult result = runProgram(options);
  EXPECT_EQ(result.out, stored);

  options.stdoutTo = StdoutTo::kTerminal;
  result = runProgram(options);
  EXPECT_EQ(result.out, shown);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace vornel::testing
