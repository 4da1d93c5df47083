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

// One code point of each general category, written in UTF-8, and how it is
// quoted: the printing ones as they are, the rest escaped.
TEST(QuotedTest, PrintabilityFollowsTheGeneralCategory) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xc3\xa9", "\xc3\xa9"},                  // Ll é
      {"\xc3\x89", "\xc3\x89"},                  // Lu É
      {"\xc7\x85", "\xc7\x85"},                  // Lt ǅ
      {"\xca\xb0", "\xca\xb0"},                  // Lm ʰ
      {"\xe6\x97\xa5", "\xe6\x97\xa5"},          // Lo 日
      {"\xcc\x81", "\xcc\x81"},                  // Mn combining acute
      {"\xe0\xa4\x83", "\xe0\xa4\x83"},          // Mc Devanagari visarga
      {"\xe2\x83\x9d", "\xe2\x83\x9d"},          // Me combining enclosing circle
      {"\xd9\xa3", "\xd9\xa3"},                  // Nd Arabic-Indic three
      {"\xe2\x85\xa0", "\xe2\x85\xa0"},          // Nl Roman numeral one
      {"\xc2\xbd", "\xc2\xbd"},                  // No ½
      {"\xe2\x80\x94", "\xe2\x80\x94"},          // Pd em dash
      {"\xc2\xab", "\xc2\xab"},                  // Pi «
      {"\xc2\xa7", "\xc2\xa7"},                  // Po §
      {"\xe2\x82\xac", "\xe2\x82\xac"},          // Sc €
      {"\xcb\x86", "\xcb\x86"},                  // Sk ˆ
      {"\xc2\xb1", "\xc2\xb1"},                  // Sm ±
      {"\xf0\x9f\x99\x82", "\xf0\x9f\x99\x82"},  // So 🙂
      {" ", " "},                                // Zs, the space alone prints
      {"\xe3\x80\x80", R"(\u3000)"},             // Zs ideographic space
      {"\xe2\x80\xa8", R"(\u2028)"},             // Zl
      {"\xe2\x80\xa9", R"(\u2029)"},             // Zp
      {"\xc2\x9b", R"(\u009b)"},                 // Cc
      {"\xc2\xad", R"(\u00ad)"},                 // Cf soft hyphen
      {"\xee\x80\x80", R"(\ue000)"},             // Co
      {"\xf4\x8f\xbf\xbd", R"(\U0010fffd)"},     // Co, plane 16
      {"\xcd\xb8", R"(\u0378)"},                 // Cn unassigned
      {"\xef\xbf\xbe", R"(\ufffe)"},             // Cn noncharacter
      {"\xf0\x9f\xab\xb9", R"(\U0001faf9)"},     // Cn, assigned only after 15.0
      {"\xf3\xa0\x80\x81", R"(\U000e0001)"},     // Cf language tag
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(vornel::quoted(text), "\"" + expected + "\"") << expected;
  }
}

}  // namespace
}  // namespace vornel
