#pragma once

#include <string>

// The usage text as it must appear, spelled out once for every test.
namespace vornel::testing {

inline std::string usage(const std::string& program = "vornel") {
  return "Usage of " + program + ":\n  -version\n    \tprint the app version\n";
}

}  // namespace vornel::testing
