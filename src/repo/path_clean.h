#pragma once

#include <string>
#include <string_view>

namespace vornel {

// The shortest path naming the same file by lexical rules alone: repeated
// "/" become one, "." elements go, each ".." goes with the element before
// it (and at the root, alone), and no "/" trails except for the root. An
// empty result is ".". No symbolic link is looked at.
std::string cleanPath(std::string_view path);

}  // namespace vornel
