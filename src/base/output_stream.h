#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/utf8.h"

namespace vornel {

// Standard output or standard error, with the one terminal policy of this
// program decided beside isatty, once: on a terminal, text that comes from
// outside (a name, a path, an argument) is shown the harmless way
// (terminal_text.h); anywhere else it is copied byte for byte. Every name
// and every path that is written goes through show, appendShown or shown.
class OutputStream {
 public:
  // The stream on fd, asking now whether it is a terminal.
  explicit OutputStream(int fd);
  OutputStream(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  // Text from outside as this stream shows it, and its number of
  // characters (code points, each invalid byte counting as one): the text
  // itself where it is shown as it is, so that nothing is copied, or else
  // its harmless form, made in `scratch`, which is emptied first.
  struct Shown {
    std::string_view text;
    size_t characters;
  };
  Shown show(std::string_view text, std::string& scratch) const {
    // Inline: a table shows every name through here.
    if (!terminal_) return {text, codePointCount(text)};
    return showForTerminal(text, scratch);
  }
  // Appends text from outside as this stream shows it, and gives its number
  // of characters, as show does. For messages, not for rows: it may copy
  // the text twice.
  size_t appendShown(std::string& out, std::string_view text) const;
  // The whole text of an error as this stream shows it: its path, which
  // came from outside, shown as above; the rest is our own text.
  std::string shown(const Error& error) const;

  // Writes bytes at once, whole. A failure is an error marked as a write
  // failure. A reader that has gone away ends the process by SIGPIPE before
  // this returns, as the system does by default; where the process was
  // started with SIGPIPE ignored, the write fails with "broken pipe"
  // instead, and that is the error returned (vornel then says "write
  // error: broken pipe" and exits with 1).
  Status write(std::string_view bytes) const;

 private:
  Shown showForTerminal(std::string_view text, std::string& scratch) const;

  int fd_;
  bool terminal_;
};

}  // namespace vornel
