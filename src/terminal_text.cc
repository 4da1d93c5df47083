/*
 * Replaces control characters while copying text, and joins an error's prefix, path and suffix,
 * filtering the path alone.
 */
#include "terminal_text.h"

namespace vornel {

void appendForTerminal(std::string& out, std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) {
      out += '?';
    } else if (byte == 0xC2 && at + 1 < text.size() &&
               static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
      out += '?';
      // Steps over the second byte, so that "\xc2\x9b" gives one "?" and no stray 0x9B.
      ++at;
    } else {
      out += static_cast<char>(byte);
    }
  }
}

std::string renderError(const Error& error, bool terminal) {
  std::string text = error.prefix;
  if (terminal) {
    appendForTerminal(text, error.path);
  } else {
    text += error.path;
  }
  text += error.suffix;
  return text;
}

}  // namespace vornel
