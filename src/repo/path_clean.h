#pragma once

#include <string>
#include <string_view>

namespace vornel {

// A path that begins with "/": the one test of being absolute, for a
// lexical path and an element of a list alike.
inline bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The shortest path naming the same file by lexical rules alone: repeated
// "/" become one, "." elements go, each ".." goes with the element before
// it (and at the root, alone), and no "/" trails except for the root. An
// empty result is ".". No symbolic link is looked at.
std::string cleanPath(std::string_view path);

}  // namespace vornel
