#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vornel {

// Appends text, then spaces until it fills width characters (code points,
// each invalid byte counting as one). Longer text is appended whole.
void appendTextCell(std::string& out, std::string_view text, size_t width);

// The spaces that fill a cell holding count characters to width
// characters: none for a cell that is full, or longer, which is never cut.
constexpr size_t spacesToWidth(size_t count, size_t width) {
  return count < width ? width - count : 0;
}

// Writes those spaces at `at`, which has room for them, and gives the end;
// for a row formed in place.
inline char* writeSpacesToWidth(char* at, size_t count, size_t width) {
  const size_t spaces = spacesToWidth(count, width);
  std::memset(at, ' ', spaces);
  return at + spaces;
}

}  // namespace vornel
