/*
 * Maps each state to a string literal, so the returned view stays valid for the whole run and
 * nothing is allocated.
 */
#include "table/git_state_text.h"

namespace vornel {

std::string_view gitStateText(GitState state) {
  switch (state) {
    case GitState::kNone: return "";
    // Not empty, unlike kNone: four bytes that show nothing on a terminal.
    case GitState::kQuiet: return "\x1b[0m";
    // Colours repeat, as red (31) does for behind, deleted and unmerged, so the phrase tells
    // states apart.
    case GitState::kBehind: return "\x1b[31mBranch is Behind Remote\x1b[0m";
    case GitState::kAhead: return "\x1b[32mBranch is Ahead of Remote\x1b[0m";
    case GitState::kUpToDate: return "\x1b[33mBranch is Up-to-date with Remote\x1b[0m";
    case GitState::kUntracked: return "\x1b[34mUntracked Files\x1b[0m";
    case GitState::kModified: return "\x1b[35mModified Files\x1b[0m";
    case GitState::kAdded: return "\x1b[36mAdded Files\x1b[0m";
    case GitState::kDeleted: return "\x1b[31mDeleted Files\x1b[0m";
    case GitState::kRenamed: return "\x1b[32mRenamed Files\x1b[0m";
    case GitState::kCopied: return "\x1b[33mCopied Files\x1b[0m";
    case GitState::kUnmerged: return "\x1b[31mUnmerged Files\x1b[0m";
    case GitState::kDirty: return "\x1b[35mDirty\x1b[0m";
  }
  return "";
}

}  // namespace vornel
