#include "repo/status_summary.h"

#include <array>

namespace vornel {
namespace {

struct LineState {
  std::string_view prefix;
  GitState state;
};

// The lines that do not start with "##", in the order they are tested.
constexpr std::array<LineState, 7> kLineStates{{
    {"??", GitState::kUntracked},
    {" M", GitState::kModified},
    {"A ", GitState::kAdded},
    {"D ", GitState::kDeleted},
    {"R ", GitState::kRenamed},
    {"C ", GitState::kCopied},
    {"U ", GitState::kUnmerged},
}};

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

GitState StatusSummary::state() const {
  if (phase_ == Phase::kSeeking) return GitState::kQuiet;
  if (prefix_ == "##") {
    return behind_ ? GitState::kBehind : ahead_ ? GitState::kAhead : GitState::kUpToDate;
  }
  for (const LineState& row : kLineStates) {
    if (prefix_ == row.prefix) return row.state;
  }
  // Any other line, one of a single byte too.
  return GitState::kDirty;
}

}  // namespace vornel
