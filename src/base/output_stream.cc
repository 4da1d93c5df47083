/*
 * Shows outside text by the stream's terminal policy and writes finished bytes to its descriptor.
 * An error's path goes through appendShown and show; its prefix and suffix are copied unchanged.
 */
#include "base/output_stream.h"

#include <unistd.h>

#include "base/file_descriptor.h"
#include "base/terminal_text.h"

namespace vornel {

OutputStream::OutputStream(int fd) : OutputStream(fd, ::isatty(fd) == 1) {}

OutputStream::Shown OutputStream::showForTerminal(std::string_view text,
                                                  std::string& scratch) const {
  // appendForTerminal only appends, so text left from an earlier call would show up again.
  scratch.clear();
  const size_t characters = appendForTerminal(scratch, text);
  // The view points into scratch and holds only until scratch changes.
  return {scratch, characters};
}

size_t OutputStream::appendShown(std::string& out, std::string_view text) const {
  std::string scratch;
  const Shown asShown = show(text, scratch);
  out += asShown.text;
  return asShown.characters;
}

std::string OutputStream::shown(const Error& error) const {
  std::string text = error.prefix;
  appendShown(text, error.path);
  text += error.suffix;
  return text;
}

Status OutputStream::write(std::string_view bytes) const {
  const int code = writeAll(fd_, bytes);
  if (code == 0) return {};
  Error error = plainError("vornel: write error: " + errnoText(code));
  error.writeFailure = true;
  return error;
}

}  // namespace vornel
