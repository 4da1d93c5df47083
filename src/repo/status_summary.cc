#include "repo/status_summary.h"

#include <array>

namespace vornel {
namespace {

struct RepositoryState {
  std::string_view prefix;
  std::string_view color;
  std::string_view state;
};

// The lines that do not start with "##", in the order they are tested.
constexpr std::array<RepositoryState, 7> repositoryStates{{
    {"??", "\x1b[34m", "Untracked Files"},
    {" M", "\x1b[35m", "Modified Files"},
    {"A ", "\x1b[36m", "Added Files"},
    {"D ", "\x1b[31m", "Deleted Files"},
    {"R ", "\x1b[32m", "Renamed Files"},
    {"C ", "\x1b[33m", "Copied Files"},
    {"U ", "\x1b[31m", "Unmerged Files"},
}};
constexpr RepositoryState kBehind{"##", "\x1b[31m", "Branch is Behind Remote"};
constexpr RepositoryState kAhead{"##", "\x1b[32m", "Branch is Ahead of Remote"};
constexpr RepositoryState kUpToDate{"##", "\x1b[33m", "Branch is Up-to-date with Remote"};
constexpr RepositoryState kDirty{"", "\x1b[35m", "Dirty"};

constexpr std::string_view kReset = "\x1b[0m";
constexpr size_t kLongestWord = sizeof("behind") - 1;

}  // namespace

void StatusSummary::takeLinePart(std::string_view part) {
  if (prefix_.size() < 2) prefix_.append(part.substr(0, 2 - prefix_.size()));
  // Only a "##" line is searched for words.
  if (prefix_.size() == 2 && prefix_ != "##") return;
  // The kept tail joined to this part's head holds any word that the chunk
  // boundary cut.
  std::string seam = tail_;
  seam.append(part.substr(0, kLongestWord - 1));
  for (std::string_view text : {std::string_view(seam), part}) {
    behind_ = behind_ || text.find("behind") != std::string_view::npos;
    ahead_ = ahead_ || text.find("ahead") != std::string_view::npos;
  }
  if (part.size() >= kLongestWord - 1) {
    tail_ = part.substr(part.size() - (kLongestWord - 1));
  } else {
    tail_.append(part);
    if (tail_.size() > kLongestWord - 1) tail_.erase(0, tail_.size() - (kLongestWord - 1));
  }
}

void StatusSummary::feed(std::string_view chunk) {
  while (!chunk.empty() && phase_ != Phase::kDone) {
    if (phase_ == Phase::kSeeking) {
      // Empty lines before the first non-empty one are passed over.
      const size_t start = chunk.find_first_not_of('\n');
      if (start == std::string_view::npos) return;
      chunk.remove_prefix(start);
      phase_ = Phase::kInLine;
    }
    const size_t end = chunk.find('\n');
    takeLinePart(chunk.substr(0, end));
    if (end == std::string_view::npos) return;
    phase_ = Phase::kDone;
  }
}

std::string StatusSummary::stateText() const {
  const RepositoryState* decided = nullptr;
  if (phase_ == Phase::kSeeking) {
    // No line decided.
  } else if (prefix_.size() < 2) {
    decided = &kDirty;
  } else if (prefix_ == "##") {
    decided = behind_ ? &kBehind : ahead_ ? &kAhead : &kUpToDate;
  } else {
    decided = &kDirty;
    for (const RepositoryState& row : repositoryStates) {
      if (prefix_ == row.prefix) {
        decided = &row;
        break;
      }
    }
  }
  std::string text;
  if (decided != nullptr) {
    text += decided->color;
    text += decided->state;
  }
  text += kReset;
  return text;
}

}  // namespace vornel
