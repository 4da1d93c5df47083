#pragma once

#include <string_view>

#include "base/error.h"

namespace vornel {

// Standard output, with the terminal policy that was decided once at start.
class Output {
 public:
  Output(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  // True when names must be made harmless before they are written.
  bool terminal() const { return terminal_; }

  // Writes bytes at once, whole. A failure is an error marked as a write
  // failure; a reader that has gone away ends the process by SIGPIPE before
  // this returns, as the system does by default.
  Status write(std::string_view bytes) const;

 private:
  int fd_;
  bool terminal_;
};

}  // namespace vornel
