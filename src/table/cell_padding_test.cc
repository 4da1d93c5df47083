#include "table/cell_padding.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(CellPaddingTest, PadsByCharactersNeverCuts) {
  struct Case {
    std::string text;
    size_t width;
    std::string expected;
  };
  const Case cases[] = {
      {"Name", 9, "Name     "},
      {"Name", 2, "Name"},  // longer than the width: whole
      {"", 0, ""},
      {"", 3, "   "},
      {"\xc3\xa9", 2, "\xc3\xa9 "},           // é: one character of two bytes
      {"日本", 6, "日本    "},                // three bytes each
      {"\xff\xfe", 3, "\xff\xfe "},           // each invalid byte is one
      {"\xe6\x97", 3, "\xe6\x97 "},           // a cut-off sequence: two bytes, two characters
      {"\xc3\xa9\xa9", 4, "\xc3\xa9\xa9  "},  // valid pair then a stray continuation
      {"\xf0\x9f\x99\x82x", 4, "\xf0\x9f\x99\x82x  "},
  };
  for (const Case& c : cases) {
    std::string out = ">";
    appendTextCell(out, c.text, c.width);
    EXPECT_EQ(out, ">" + c.expected) << c.text;
  }
}

}  // namespace
}  // namespace vornel
