#include "base/quoted.h"

#include <array>
#include <cstdint>

#include "base/utf8.h"

namespace vornel {
namespace {

struct Range {
  uint32_t first;
  uint32_t last;
};

// Code points above ASCII that do not print: controls, format characters,
// space and line separators other than U+0020, and private use. Unassigned
// code points are not listed: they depend on the Unicode version and are
// shown as they are.
constexpr std::array kNonPrinting{
    Range{0x0080, 0x00A0},   Range{0x00AD, 0x00AD},    Range{0x0600, 0x0605},
    Range{0x061C, 0x061C},   Range{0x06DD, 0x06DD},    Range{0x070F, 0x070F},
    Range{0x0890, 0x0891},   Range{0x08E2, 0x08E2},    Range{0x1680, 0x1680},
    Range{0x180E, 0x180E},   Range{0x2000, 0x200F},    Range{0x2028, 0x202F},
    Range{0x205F, 0x206F},   Range{0x3000, 0x3000},    Range{0xE000, 0xF8FF},
    Range{0xFDD0, 0xFDEF},   Range{0xFEFF, 0xFEFF},    Range{0xFFF9, 0xFFFB},
    Range{0x110BD, 0x110BD}, Range{0x110CD, 0x110CD},  Range{0x13430, 0x1343F},
    Range{0x1BCA0, 0x1BCA3}, Range{0x1D173, 0x1D17A},  Range{0xE0001, 0xE0001},
    Range{0xE0020, 0xE007F}, Range{0xF0000, 0x10FFFF},
};

bool printable(uint32_t codePoint) {
  if (codePoint < 0x80) return codePoint >= 0x20 && codePoint != 0x7F;
  if ((codePoint & 0xFFFE) == 0xFFFE) return false;  // noncharacters U+xxFFFE, U+xxFFFF
  for (const Range& range : kNonPrinting) {
    if (codePoint >= range.first && codePoint <= range.last) return false;
  }
  return true;
}

void appendHex(std::string& out, uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (size_t at = 0; at < text.size();) {
    uint32_t codePoint;
    const size_t length = utf8SequenceAt(text, at, &codePoint);
    if (length == 0) {
      out += "\\x";
      appendHex(out, static_cast<unsigned char>(text[at]), 2);
      ++at;
      continue;
    }
    switch (codePoint) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      default:
        if (printable(codePoint)) {
          out.append(text.substr(at, length));
        } else if (codePoint < 0x80) {
          out += "\\x";
          appendHex(out, codePoint, 2);
        } else if (codePoint < 0x10000) {
          out += "\\u";
          appendHex(out, codePoint, 4);
        } else {
          out += "\\U";
          appendHex(out, codePoint, 8);
        }
    }
    at += length;
  }
  out += '"';
  return out;
}

}  // namespace vornel
