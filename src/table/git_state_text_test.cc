/*
 * Compares each listed state's text byte for byte, escape sequences included, so a changed colour,
 * phrase or missing reset fails here.
 */
#include "table/git_state_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vornel {
namespace {

TEST(GitStateTextTest, EachStateHasItsColourPhraseAndReset) {
  const std::string reset = "\x1b[0m";
  // The rows are written by hand and nothing walks the enum, so a new state is covered only once
  // it has a row here.
  const std::pair<GitState, std::string> cases[] = {
      {GitState::kNone, ""},
      {GitState::kQuiet, reset},
      {GitState::kBehind, "\x1b[31mBranch is Behind Remote" + reset},
      {GitState::kAhead, "\x1b[32mBranch is Ahead of Remote" + reset},
      {GitState::kUpToDate, "\x1b[33mBranch is Up-to-date with Remote" + reset},
      {GitState::kUntracked, "\x1b[34mUntracked Files" + reset},
      {GitState::kModified, "\x1b[35mModified Files" + reset},
      {GitState::kAdded, "\x1b[36mAdded Files" + reset},
      {GitState::kDeleted, "\x1b[31mDeleted Files" + reset},
      {GitState::kRenamed, "\x1b[32mRenamed Files" + reset},
      {GitState::kCopied, "\x1b[33mCopied Files" + reset},
      {GitState::kUnmerged, "\x1b[31mUnmerged Files" + reset},
      {GitState::kDirty, "\x1b[35mDirty" + reset},
  };
  for (const auto& [state, text] : cases) {
    // The number identifies the failing state, and EXPECT_EQ lets the loop go on to the remaining
    // rows.
    EXPECT_EQ(gitStateText(state), text) << static_cast<int>(state);
  }
}

}  // namespace
}  // namespace vornel
