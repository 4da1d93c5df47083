/*
 * Pads text with spaces to a width counted in code points.
 */
#include "table/text_width.h"

#include "base/utf8.h"

namespace vornel {

void appendPadded(std::string& out, std::string_view text, size_t width) {
  out += text;
  appendPadding(out, codePointCount(text), width);
}

void appendPadding(std::string& out, size_t count, size_t width) {
  // Without the test, width - count would wrap round for wider text.
  if (count < width) out.append(width - count, ' ');
}

}  // namespace vornel
