#pragma once

#include <string>
#include <string_view>

namespace vornel {

// text in double quotes, written so that any byte string reads back
// unambiguously: printable characters as they are, '"' and '\' escaped,
// \a \b \f \n \r \t \v for those controls, other ASCII controls and bytes
// that are not valid UTF-8 as \xNN, and every other code point that does
// not print (see quoted.cc), unassigned ones included, as \unnnn or
// \Unnnnnnnn in lower-case hexadecimal.
std::string quoted(std::string_view text);

}  // namespace vornel
