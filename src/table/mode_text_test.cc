/*
 * Pins the exact text of modeText for each file type and attribute bit, and the exact bytes
 * appendColoredMode adds around each character.
 */
#include "table/mode_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vornel {
namespace {

TEST(ModeTextTest, LettersInTableOrderThenPermissions) {
  // Attribute letters lengthen the text instead of replacing a permission: S_IFDIR | 01777 gives
  // eleven characters, and S_IFREG | 07000 gives twelve with no leading "-", since "ugt" already
  // fills the letter part.
  const std::pair<mode_t, std::string> cases[] = {
      {S_IFREG | 0644, "-rw-r--r--"},
      {S_IFREG, "----------"},
      {S_IFDIR | 0755, "drwxr-xr-x"},
      {S_IFLNK | 0777, "Lrwxrwxrwx"},
      {S_IFCHR | 0666, "Dcrw-rw-rw-"},
      {S_IFBLK | 0660, "Drw-rw----"},
      {S_IFIFO | 0644, "prw-r--r--"},
      {S_IFSOCK | 0755, "Srwxr-xr-x"},
      {S_IFDIR | 01777, "dtrwxrwxrwx"},
      {S_IFREG | 04755, "urwxr-xr-x"},
      {S_IFDIR | 02775, "dgrwxrwxr-x"},
      {S_IFREG | 07000, "ugt---------"},
      // An unknown type word is shown like a regular file.
      {0644, "-rw-r--r--"},
  };
  for (const auto& [mode, expected] : cases)
    EXPECT_EQ(modeText(mode), expected) << std::oct << mode;
}

TEST(ModeTextTest, EveryCharacterIsColouredAndReset) {
  std::string out;
  appendColoredMode(out, "drwxr-xr-x");
  EXPECT_EQ(out,
            "\x1b[1;34md\x1b[0m\x1b[1;32mr\x1b[0m\x1b[1;31mw\x1b[0m\x1b[1;33mx\x1b[0m"
            "\x1b[1;32mr\x1b[0m\x1b[0;37m-\x1b[0m\x1b[1;33mx\x1b[0m"
            "\x1b[1;32mr\x1b[0m\x1b[0;37m-\x1b[0m\x1b[1;33mx\x1b[0m");
  // Ten characters of 12 bytes each: 7 for the colour sequence, 1 for the character and 4 for the
  // reset.
  EXPECT_EQ(out.size(), 120u);

  // Letters without a colour of their own are still followed by the reset.
  out.clear();
  appendColoredMode(out, "LDpSugct");
  EXPECT_EQ(out, "L\x1b[0mD\x1b[0mp\x1b[0mS\x1b[0mu\x1b[0mg\x1b[0mc\x1b[0mt\x1b[0m");
}

}  // namespace
}  // namespace vornel
