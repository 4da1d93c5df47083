#include "base/quoted.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(QuotedTest, EscapesWhatDoesNotPrint) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      // Other ASCII controls and DEL as \x.
      {std::string("\0\x01\x1b\x7f", 4), R"("\x00\x01\x1b\x7f")"},
      // Printable UTF-8 stays as it is.
      {"é日本🙂", "\"é日本🙂\""},
      // Bytes that are not valid UTF-8: stray continuation, lone lead,
      // overlong form, surrogate, cut-off sequence.
      {"\x80", R"("\x80")"},
      {"a\xc3", R"("a\xc3")"},
      {"\xc0\xaf", R"("\xc0\xaf")"},
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
      {"\xe6\x97", R"("\xe6\x97")"},
      // Valid but non-printing code points: C1 control, no-break space,
      // zero-width space, private use in the supplementary planes.
      {"\xc2\x85", R"("\u0085")"},
      {"\xc2\xa0", R"("\u00a0")"},
      {"\xe2\x80\x8b", R"("\u200b")"},
      {"\xf3\xb0\x80\x80", R"("\U000f0000")"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(vornel::quoted(text), expected) << expected;
}

}  // namespace
}  // namespace vornel
