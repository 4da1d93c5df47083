#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vornel {

// The type and attribute letters of an lstat mode word, in the order
// "dLDpSugct" ("-" when there are none), then the nine permission
// characters: a directory 0755 gives "drwxr-xr-x", a character device
// "Dc" and its permissions.
std::string modeText(mode_t mode);

// Appends mode with each character wrapped in its colour and followed by the
// reset sequence.
void appendColoredMode(std::string& out, std::string_view mode);

}  // namespace vornel
