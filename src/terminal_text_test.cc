#include "terminal_text.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(TerminalTextTest, ReplacesEachControlCharacterWithOneQuestionMark) {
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
      // Printable non-ASCII and invalid bytes are left for the width rules.
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
      {"\xc2", "\xc2"},
      {"\x9b", "\x9b"},
  };
  for (const auto& [text, expected] : cases) {
    std::string out;
    appendForTerminal(out, text);
    EXPECT_EQ(out, expected);
  }
}

TEST(TerminalTextTest, OnlyThePathOfAnErrorIsMadeHarmless) {
  const Error error = withLead("Error opening directory:", pathError("open", "a\x1b[2Jb", ENOENT));
  EXPECT_EQ(renderError(error, false),
            "Error opening directory: open a\x1b[2Jb: no such file or directory");
  EXPECT_EQ(renderError(error, true),
            "Error opening directory: open a?[2Jb: no such file or directory");
}

}  // namespace
}  // namespace vornel
