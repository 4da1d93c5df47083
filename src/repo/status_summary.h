#pragma once

#include <string>
#include <string_view>

#include "base/git_state.h"

namespace vornel {

// Reduces git's short status to the state it reports. Only the
// first non-empty line of the output decides; it is read as the output
// streams in, in chunks of any size, and nothing else is kept, so memory
// stays the same however much git prints.
class StatusSummary {
 public:
  void feed(std::string_view chunk);

  // The state the first non-empty line gives; kQuiet when no line decided
  // (no output, or only empty lines).
  GitState state() const;

 private:
  enum class Phase { kSeeking, kInLine, kDone };
  void takeLinePart(std::string_view part);

  Phase phase_ = Phase::kSeeking;
  std::string prefix_;  // the first two bytes of the deciding line
  // The last bytes of the line so far, so that a word cut by a chunk
  // boundary is still found.
  std::string tail_;
  bool behind_ = false;
  bool ahead_ = false;
};

}  // namespace vornel
