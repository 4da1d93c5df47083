#include "base/output_stream.h"

#include <unistd.h>

#include "base/file_descriptor.h"
#include "base/terminal_text.h"
#include "base/utf8.h"

namespace vornel {

OutputStream::OutputStream(int fd) : OutputStream(fd, ::isatty(fd) == 1) {}

namespace {

// Where text is shown as it is: itself, and its characters counted.
OutputStream::Shown asItIs(std::string_view text) { return {text, codePointCount(text)}; }

}  // namespace

OutputStream::Shown OutputStream::show(std::string_view text, std::string& scratch) const {
  if (!terminal_) return asItIs(text);
  scratch.clear();
  const size_t characters = appendForTerminal(scratch, text);
  return {scratch, characters};
}

size_t OutputStream::appendShown(std::string& out, std::string_view text) const {
  if (terminal_) return appendForTerminal(out, text);
  const Shown shown = asItIs(text);
  out += shown.text;
  return shown.characters;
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
