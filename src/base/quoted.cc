#include "base/quoted.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "base/utf8.h"

namespace vornel {
namespace {

struct Range {
  uint32_t first;
  // cppcheck-suppress unusedStructMember ; read through the search below
  uint32_t last;
};

// The code points that print: letters, marks, numbers, punctuation, symbols
// and the space, by their Unicode 15.0 general category. Every other one
// (controls, format characters, separators but the space, surrogates,
// private use, noncharacters and unassigned code points) is escaped.
constexpr Range kPrintable[] = {
#include "base/printable_table.inc"
};

bool printable(uint32_t codePoint) {
  const Range* after =
      std::upper_bound(std::begin(kPrintable), std::end(kPrintable), codePoint,
                       [](uint32_t value, const Range& range) { return value < range.first; });
  return after != std::begin(kPrintable) && codePoint <= (after - 1)->last;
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
