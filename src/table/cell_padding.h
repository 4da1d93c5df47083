#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vornel {

// Appends text, then spaces until it fills width characters (code points,
// each invalid byte counting as one). Longer text is appended whole.
void appendTextCell(std::string& out, std::string_view text, size_t width);

// Appends the spaces that fill a cell already holding count characters to
// width characters; for cells whose width is known without counting.
void appendSpacesToWidth(std::string& out, size_t count, size_t width);

}  // namespace vornel
