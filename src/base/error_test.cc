/*
 * Checks the exact wording of error and signal texts, first as bare numbers and then as whole
 * messages. The message cases build errors with pathError and syscallError, add a lead with
 * withLead, and read them back through OutputStream::shown, so they cover the joining of the parts
 * too.
 */
#include "base/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "base/output_stream.h"

namespace vornel {
namespace {

TEST(ErrorTest, ErrorNumbersReadInLowerCase) {
  EXPECT_EQ(errnoText(ENOENT), "no such file or directory");
  EXPECT_EQ(errnoText(EACCES), "permission denied");
  EXPECT_EQ(errnoText(ENOTDIR), "not a directory");
  EXPECT_EQ(errnoText(ENOSPC), "no space left on device");
  EXPECT_EQ(errnoText(EIO), "input/output error");
  EXPECT_EQ(errnoText(ENAMETOOLONG), "file name too long");
  EXPECT_EQ(errnoText(EHWPOISON), "memory page has hardware error");
  // Numbers without a text of their own, the gaps in the table among them.
  EXPECT_EQ(errnoText(41), "errno 41");
  // EHWPOISON is the highest number given a text above, so one more must fall back to the number.
  EXPECT_EQ(errnoText(EHWPOISON + 1), "errno " + std::to_string(EHWPOISON + 1));
  EXPECT_EQ(errnoText(-1), "errno -1");
}

TEST(ErrorTest, SignalsLowerOnlyAWordOfACapitalAndSmallLetters) {
  // A null text marks a number expected to come back as "signal N", so 0 gives "signal 0".
  const std::pair<int, const char*> cases[] = {
      {SIGKILL, "killed"},
      {SIGTERM, "terminated"},
      {SIGSEGV, "segmentation fault"},
      {SIGABRT, "aborted"},
      // An acronym, and a capital followed by a slash, stay capitals.
      {SIGXCPU, "CPU time limit exceeded"},
      {SIGIO, "I/O possible"},
      {SIGRTMIN + 1, nullptr},
      {0, nullptr},
      {65, nullptr},
  };
  for (const auto& [signal, text] : cases) {
    SCOPED_TRACE(signal);
    // Real-time signals have no text of their own.
    EXPECT_EQ(signalText(signal), text ? text : "signal " + std::to_string(signal));
  }
}

TEST(ErrorTest, StepTextsReadAsOpPathReason) {
  // Descriptor -1 is never written to, and false keeps paths byte for byte.
  const OutputStream file(-1, false);
  // An empty path keeps its place, hence the space before the colon.
  EXPECT_EQ(file.shown(pathError("open", "", ENOENT)), "open : no such file or directory");
  EXPECT_EQ(file.shown(withLead("Error getting current directory:", syscallError("getwd", ENOENT))),
            "Error getting current directory: getwd: no such file or directory");
  EXPECT_EQ(file.shown(withLead("Error reading directory contents:",
                                pathError("lstat", "dir/name", EACCES))),
            "Error reading directory contents: lstat dir/name: permission denied");
}

}  // namespace
}  // namespace vornel
