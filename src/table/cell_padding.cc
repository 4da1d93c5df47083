/*
 * Padding counts code points, not bytes, so a two-byte é at width 2 gets one space.
 */
#include "table/cell_padding.h"

#include "base/utf8.h"

namespace vornel {

void appendTextCell(std::string& out, std::string_view text, size_t width) {
  out += text;
  appendSpacesToWidth(out, codePointCount(text), width);
}

void appendSpacesToWidth(std::string& out, size_t count, size_t width) {
  out.append(spacesToWidth(count, width), ' ');
}

}  // namespace vornel
