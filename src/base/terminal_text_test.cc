#include "base/terminal_text.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(TerminalTextTest, ReplacesEachControlCharacterAndInvalidByteWithOneQuestionMark) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain.txt", "plain.txt"},
      {"\x1b]0;owned\x07", "?]0;owned?"},
      {"tab\there\nnew", "tab?here?new"},
      {"del\x7f", "del?"},
      // C1 controls in UTF-8 are one character each; CSI (U+009B) acts like ESC [.
      {"\xc2\x9b"
       "31m",
       "?31m"},
      {"\xc2\x80\xc2\x9f", "??"},
      // Printable non-ASCII stays, four-byte sequences included.
      {"\xc2\xa0\xc3\xa9\xf0\x9f\x98\x80", "\xc2\xa0\xc3\xa9\xf0\x9f\x98\x80"},
      // Bytes outside valid UTF-8 are one character each to the width rules,
      // and a raw 0x9B is CSI to a terminal not in UTF-8 mode.
      {"\xc2", "?"},
      {"\x9b"
       "31m",
       "?31m"},
      {"\xff\xfe", "??"},
      // An overlong form of "/" and a cut-short sequence before ASCII.
      {"\xc0\xaf", "??"},
      {"\xe2\x82x", "??x"},
  };
  for (const auto& [text, expected] : cases) {
    std::string out;
    appendForTerminal(out, text);
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace vornel
