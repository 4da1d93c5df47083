#include "text_width.h"

#include "utf8.h"

namespace vornel {

void appendPadded(std::string& out, std::string_view text, size_t width) {
  out += text;
  const size_t count = codePointCount(text);
  if (count < width) out.append(width - count, ' ');
}

}  // namespace vornel
