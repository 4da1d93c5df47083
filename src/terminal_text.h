#pragma once

#include <string>
#include <string_view>

#include "error.h"

namespace vornel {

// Appends text with every control character (C0, DEL and the C1 range written
// in UTF-8) replaced by one "?", so that a file name cannot send escape
// sequences to the user's terminal. Each replaced control is one character,
// so the character count is unchanged.
void appendForTerminal(std::string& out, std::string_view text);

// The whole text of an error; on a terminal its path is made harmless first.
std::string renderError(const Error& error, bool terminal);

}  // namespace vornel
