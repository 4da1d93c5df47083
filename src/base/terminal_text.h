#pragma once

#include <string>
#include <string_view>

namespace vornel {

// Appends text with every control character (C0, DEL and the C1 range
// written in UTF-8) and every byte that is not part of valid UTF-8 replaced
// by one "?", so that a name cannot send escape sequences to the user's
// terminal, whatever its character set. Each replaced control or byte counts
// as one character, so the character count is unchanged; it is given back.
size_t appendForTerminal(std::string& out, std::string_view text);

}  // namespace vornel
