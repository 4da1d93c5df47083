#pragma once

namespace vornel {

// What git says of one entry of the listing, as a value: the repository
// layer decides which it is, the table words and colours it.
enum class GitState {
  kNone,   // not a repository: the cell stays empty
  kQuiet,  // git printed no line that decides: nothing visible
  kBehind,
  kAhead,
  kUpToDate,
  kUntracked,
  kModified,
  kAdded,
  kDeleted,
  kRenamed,
  kCopied,
  kUnmerged,
  kDirty,
};

}  // namespace vornel
