/*
 * Compares the same text shown with the terminal flag off and on. Descriptor -1 suffices, since
 * nothing is written.
 */
#include "base/output_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace vornel {
namespace {

TEST(OutputStreamTest, OnlyTextFromOutsideIsMadeHarmlessAndOnlyOnATerminal) {
  const Error error = withLead("Error opening directory:", pathError("open", "a\x1b[2Jb", ENOENT));
  const OutputStream file(-1, false);
  const OutputStream terminal(-1, true);
  EXPECT_EQ(file.shown(error),
            "Error opening directory: open a\x1b[2Jb: no such file or directory");
  EXPECT_EQ(terminal.shown(error),
            "Error opening directory: open a?[2Jb: no such file or directory");

  std::string line = "\x1b[1m";  // what is there already stays as it is
  // A lone 0x9b is a continuation byte without a lead and 0xff begins no sequence, so each becomes
  // one "?" on a terminal.
  file.appendShown(line, "n\x9bx\xff");
  EXPECT_EQ(line, "\x1b[1mn\x9bx\xff");
  line = "\x1b[1m";
  terminal.appendShown(line, "n\x9bx\xff");
  EXPECT_EQ(line, "\x1b[1mn?x?");
}

}  // namespace
}  // namespace vornel
