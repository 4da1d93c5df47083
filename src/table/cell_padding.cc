/*
 * Pads by code points, not bytes: two-byte é at width 2 gains one space.
 */
#include "table/cell_padding.h"

#include "base/utf8.h"

namespace vornel {

void appendTextCell(std::string& out, std::string_view text, size_t width) {
  out += text;
  out.append(spacesToWidth(codePointCount(text), width), ' ');
}

}  // namespace vornel
