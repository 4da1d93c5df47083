#include "base/terminal_text.h"

#include "base/utf8.h"

namespace vornel {

size_t appendForTerminal(std::string& out, std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    uint32_t codePoint = 0;
    const size_t length = byte < 0x80 ? 1 : utf8SequenceAt(text, at, &codePoint);
    if (length == 0 || byte < 0x80 || codePoint <= 0x9F) {
      // A C0 or C1 control, DEL, or a byte that begins no valid sequence:
      // one character, one "?".
      out += '?';
      at += length == 0 ? 1 : length;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return count;
}

}  // namespace vornel
