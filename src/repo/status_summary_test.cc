#include "repo/status_summary.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

GitState summaryOf(std::string_view output, size_t chunkSize) {
  StatusSummary summary;
  for (size_t at = 0; at < output.size(); at += chunkSize)
    summary.feed(output.substr(at, chunkSize));
  return summary.state();
}

TEST(StatusSummaryTest, FirstNonEmptyLineDecides) {
  const std::pair<std::string, GitState> cases[] = {
      {"", GitState::kQuiet},
      {"\n\n\n", GitState::kQuiet},
      {"?? new.txt\n", GitState::kUntracked},
      {"?? new.txt\n M old.txt\n", GitState::kUntracked},
      {"\n\n M old.txt\n", GitState::kModified},
      {"A  added\n", GitState::kAdded},
      {"D  gone\n", GitState::kDeleted},
      {"R  a -> b\n", GitState::kRenamed},
      {"C  a -> b\n", GitState::kCopied},
      {"U  both\n", GitState::kUnmerged},
      {"## main...origin/main [behind 2]\n", GitState::kBehind},
      {"## main...origin/main [ahead 1]\n?? x\n", GitState::kAhead},
      {"## main...origin/main [ahead 1, behind 2]\n", GitState::kBehind},
      {"## main...origin/main\n", GitState::kUpToDate},
      {"##", GitState::kUpToDate},
      // "behind" anywhere in the line, even in a branch name.
      {"## behindhand", GitState::kBehind},
      // Everything else that is not empty is dirty.
      {"MM both\n", GitState::kDirty},
      {"M  staged\n", GitState::kDirty},
      {"AM x\n", GitState::kDirty},
      {"UU conflict\n", GitState::kDirty},
      {" D removed\n", GitState::kDirty},
      {"x", GitState::kDirty},
      {"?\n?? x\n", GitState::kDirty},
      // A carriage return is kept, so its line is not empty.
      {"\r\n M x\n", GitState::kDirty},
      {"# behind\n", GitState::kDirty},
      // Words on later lines are never looked at.
      {"##\nbehind ahead\n", GitState::kUpToDate},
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
