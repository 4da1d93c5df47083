#include "table/entry_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>

#include "table/mode_text.h"

namespace vornel {
namespace {

// The row of entry alone, as a formatter new to the table forms it.
void appendRowLine(std::string& line, const Entry& entry, const OutputStream& out, size_t nameWidth,
                   const TimeZone& zone, GitState gitState) {
  line += RowFormatter(out, nameWidth, zone).formRow(entry, gitState);
}

TEST(EntryTableTest, HeaderPadsNameToTheWidestName) {
  const std::pair<size_t, std::string> cases[] = {
      // No entries, or names shorter than the heading: the heading stands whole.
      {0, "Mode      \tName\tSize \tDate        \tGit State\n"},
      {3, "Mode      \tName\tSize \tDate        \tGit State\n"},
      {4, "Mode      \tName\tSize \tDate        \tGit State\n"},
      {7, "Mode      \tName   \tSize \tDate        \tGit State\n"},
  };
  for (const auto& [width, expected] : cases) EXPECT_EQ(headerLine(width), expected) << width;
}

TEST(EntryTableTest, RowHoldsEveryCellAfterItsMode) {
  struct Case {
    const char* what;
    Entry entry;
    size_t nameWidth;
    bool terminal;
    GitState state;
    std::string afterMode;
  };
  const Case cases[] = {
      {"name padded to the column",
       {"ab", S_IFREG | 0644, 42, 0},
       5,
       false,
       GitState::kNone,
       "\tab   \t42   \t1970-01-01  \t\n"},
      {"name as wide as the column",
       {"abcd", S_IFREG | 0644, 0, 0},
       4,
       false,
       GitState::kNone,
       "\tabcd\t0    \t1970-01-01  \t\n"},
      // The column is as wide in bytes as the longest name: a multi-byte name
      // is padded by its characters, so its cell grows by the difference.
      {"multi-byte name",
       {"\xc3\xa9t\xc3\xa9", S_IFREG | 0644, 1, 0},
       5,
       false,
       GitState::kNone,
       "\t\xc3\xa9t\xc3\xa9  \t1    \t1970-01-01  \t\n"},
      {"six-digit size",
       {"f", S_IFREG | 0644, 123456, 86400},
       1,
       false,
       GitState::kNone,
       "\tf\t123456\t1970-01-02  \t\n"},
      {"git state ends the row",
       {"repo", S_IFDIR | 0755, 4096, 0},
       4,
       false,
       GitState::kDirty,
       "\trepo\t4096 \t1970-01-01  \t\x1b[35mDirty\x1b[0m\n"},
      // A control character is one "?" on a terminal, so padding is unchanged.
      {"control character to a terminal",
       {"a\x1b[2Jb", S_IFREG | 0644, 0, 0},
       7,
       true,
       GitState::kNone,
       "\ta?[2Jb \t0    \t1970-01-01  \t\n"},
      {"control character to a pipe",
       {"a\x1b[2Jb", S_IFREG | 0644, 0, 0},
       7,
       false,
       GitState::kNone,
       "\ta\x1b[2Jb \t0    \t1970-01-01  \t\n"},
      // Every cell at its widest: a padded name of three-byte characters on
      // a terminal, a size of 20 characters, the longest date text and the
      // longest phrase.
      {"widest in every cell",
       {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\x01", S_IFREG | 0644, INT64_MIN, INT64_MIN},
       12,
       true,
       GitState::kUpToDate,
       "\t\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac?        "
       "\t-9223372036854775808\t-292277022657-01-27\t"
       "\x1b[33mBranch is Up-to-date with Remote\x1b[0m\n"},
      {"invalid byte to a terminal",
       {"x\xff", S_IFREG | 0644, 0, 0},
       3,
       true,
       GitState::kNone,
       "\tx? \t0    \t1970-01-01  \t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OutputStream out(1, c.terminal);
    std::string line = "kept";
    appendRowLine(line, c.entry, out, c.nameWidth, TimeZone(), c.state);
    std::string mode = "kept";
    appendColoredMode(mode, modeText(c.entry.mode));
    ASSERT_EQ(line.substr(0, mode.size()), mode);
    EXPECT_EQ(line.substr(mode.size()), c.afterMode);
  }
}

// Rows formed one after another share what they can: each must still be the
// row formed alone. Modes that differ only in a special bit or the type,
// more of them than are kept, in an order that comes back to each.
TEST(EntryTableTest, RowsFormedTogetherAreRowsFormedAlone) {
  const mode_t modes[] = {
      S_IFREG | 0644,  S_IFREG | 04644, S_IFREG | 02644, S_IFREG | 06644, S_IFDIR | 0755,
      S_IFDIR | 01755, S_IFDIR | 03755, S_IFLNK | 0777,  S_IFCHR | 0666,  S_IFBLK | 0660,
      S_IFIFO | 0644,  S_IFSOCK | 0755, S_IFREG | 0645,
  };
  const OutputStream out(1, false);
  const TimeZone zone;
  RowFormatter rows(out, 8, zone);
  for (size_t i = 0; i < 200; ++i) {
    const auto n = static_cast<int64_t>(i);
    const Entry entry{"name", modes[i * 7 % std::size(modes)], n, n * 40000};
    std::string together;
    together += rows.formRow(entry, GitState::kNone);
    std::string alone;
    appendRowLine(alone, entry, out, 8, zone, GitState::kNone);
    ASSERT_EQ(together, alone) << i;
  }
}

}  // namespace
}  // namespace vornel
