#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vornel {

// Appends text, then spaces until it fills width characters (code points,
// each invalid byte counting as one). Longer text is appended whole.
void appendPadded(std::string& out, std::string_view text, size_t width);

}  // namespace vornel
