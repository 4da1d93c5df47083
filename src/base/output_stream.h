#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace vornel {

// Standard output or standard error, with the one terminal policy of this
// program decided beside isatty, once: on a terminal, text that comes from
// outside (a name, a path, an argument) is shown the harmless way
// (terminal_text.h); anywhere else it is copied byte for byte. Every name
// and every path that is written goes through appendShown or shown.
class OutputStream {
 public:
  // The stream on fd, asking now whether it is a terminal.
  explicit OutputStream(int fd);
  OutputStream(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  // Appends text from outside as this stream shows it, and gives the number
  // of characters appended (code points, each invalid byte counting as one).
  size_t appendShown(std::string& out, std::string_view text) const;
  // Whether appendShown copies text exactly as it is (not on a terminal),
  // so that a caller may copy it itself.
  bool showsTextAsItIs() const noexcept { return !terminal_; }
  // The whole text of an error as this stream shows it: its path, which
  // came from outside, shown as above; the rest is our own text.
  std::string shown(const Error& error) const;

  // Writes bytes at once, whole. A failure is an error marked as a write
  // failure; a reader that has gone away ends the process by SIGPIPE before
  // this returns, as the system does by default.
  Status write(std::string_view bytes) const;

 private:
  int fd_;
  bool terminal_;
};

}  // namespace vornel
