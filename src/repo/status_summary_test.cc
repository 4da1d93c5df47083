#include "repo/status_summary.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

std::string summaryOf(std::string_view output, size_t chunkSize) {
  StatusSummary summary;
  for (size_t at = 0; at < output.size(); at += chunkSize)
    summary.feed(output.substr(at, chunkSize));
  return summary.stateText();
}

TEST(StatusSummaryTest, FirstNonEmptyLineDecides) {
  const std::string reset = "\x1b[0m";
  const std::pair<std::string, std::string> cases[] = {
      {"", reset},
      {"\n\n\n", reset},
      {"?? new.txt\n", "\x1b[34mUntracked Files" + reset},
      {"?? new.txt\n M old.txt\n", "\x1b[34mUntracked Files" + reset},
      {"\n\n M old.txt\n", "\x1b[35mModified Files" + reset},
      {"A  added\n", "\x1b[36mAdded Files" + reset},
      {"D  gone\n", "\x1b[31mDeleted Files" + reset},
      {"R  a -> b\n", "\x1b[32mRenamed Files" + reset},
      {"C  a -> b\n", "\x1b[33mCopied Files" + reset},
      {"U  both\n", "\x1b[31mUnmerged Files" + reset},
      {"## main...origin/main [behind 2]\n", "\x1b[31mBranch is Behind Remote" + reset},
      {"## main...origin/main [ahead 1]\n?? x\n", "\x1b[32mBranch is Ahead of Remote" + reset},
      {"## main...origin/main [ahead 1, behind 2]\n", "\x1b[31mBranch is Behind Remote" + reset},
      {"## main...origin/main\n", "\x1b[33mBranch is Up-to-date with Remote" + reset},
      {"##", "\x1b[33mBranch is Up-to-date with Remote" + reset},
      // "behind" anywhere in the line, even in a branch name.
      {"## behindhand", "\x1b[31mBranch is Behind Remote" + reset},
      // Everything else that is not empty is dirty.
      {"MM both\n", "\x1b[35mDirty" + reset},
      {"M  staged\n", "\x1b[35mDirty" + reset},
      {"AM x\n", "\x1b[35mDirty" + reset},
      {"UU conflict\n", "\x1b[35mDirty" + reset},
      {" D removed\n", "\x1b[35mDirty" + reset},
      {"x", "\x1b[35mDirty" + reset},
      {"?\n?? x\n", "\x1b[35mDirty" + reset},
      // A carriage return is kept, so its line is not empty.
      {"\r\n M x\n", "\x1b[35mDirty" + reset},
      {"# behind\n", "\x1b[35mDirty" + reset},
      // Words on later lines are never looked at.
      {"##\nbehind ahead\n", "\x1b[33mBranch is Up-to-date with Remote" + reset},
  };
  for (const auto& [output, expected] : cases) {
    // Every chunking of the output gives the same answer.
    for (size_t chunkSize = 1; chunkSize <= output.size() + 1; ++chunkSize) {
      EXPECT_EQ(summaryOf(output, chunkSize), expected) << output << " in chunks of " << chunkSize;
    }
  }
}

}  // namespace
}  // namespace vornel
