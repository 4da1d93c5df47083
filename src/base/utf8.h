#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vornel {

// Length of the valid UTF-8 sequence that starts text[at], or 0 when the byte
// there begins none (stray continuation byte, overlong form, surrogate, beyond
// U+10FFFF, or cut short). On success *codePoint holds the decoded value.
size_t utf8SequenceAt(std::string_view text, size_t at, uint32_t* codePoint);

// Number of characters in text, each invalid byte counting as one.
size_t codePointCount(std::string_view text);

}  // namespace vornel
