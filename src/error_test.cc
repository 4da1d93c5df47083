/*
 * Pins the exact wording of error and signal texts, which come from the C library's descriptions
 * with at most the first letter changed.
 */
#include "error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace vornel {
namespace {

TEST(ErrorTest, ErrorNumbersReadInLowerCase) {
  EXPECT_EQ(errnoText(ENOENT), "no such file or directory");
  EXPECT_EQ(errnoText(EACCES), "permission denied");
  EXPECT_EQ(errnoText(ENOTDIR), "not a directory");
  EXPECT_EQ(errnoText(ENOSPC), "no space left on device");
  EXPECT_EQ(errnoText(EIO), "input/output error");
  EXPECT_EQ(errnoText(ENAMETOOLONG), "file name too long");
}

// SIGXCPU covers the exception: its text starts with two capitals, so lowerFirst leaves it alone.
TEST(ErrorTest, SignalsReadInLowerCaseKeepingAcronyms) {
  EXPECT_EQ(signalText(SIGKILL), "killed");
  EXPECT_EQ(signalText(SIGTERM), "terminated");
  EXPECT_EQ(signalText(SIGSEGV), "segmentation fault");
  EXPECT_EQ(signalText(SIGABRT), "aborted");
  EXPECT_EQ(signalText(SIGXCPU), "CPU time limit exceeded");
}

TEST(ErrorTest, StepTextsReadAsOpPathReason) {
  // The path sits between prefix and suffix, so joining just those two gives "open " and ": no
  // such file or directory", hence the space before the colon.
  EXPECT_EQ(pathError("open", "", ENOENT).prefix + pathError("open", "", ENOENT).suffix,
            "open : no such file or directory");
  const Error lead = withLead("Error getting current directory:", syscallError("getwd", ENOENT));
  EXPECT_EQ(lead.prefix, "Error getting current directory: getwd: no such file or directory");
}

}  // namespace
}  // namespace vornel
