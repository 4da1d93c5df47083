#pragma once

#include <string>
#include <vector>

#include "support/run_program.h"

namespace vornel::testing {

// The built vornel, as a path every user can reach: the build tree may lie
// in a directory that only its owner may enter (a clone under /root, or a
// home directory of mode 0700), and some tests run vornel as another user.
const std::string& vornelBinary();

// The built vornel with the given arguments, argv[0] being "vornel".
RunOptions vornel(std::vector<std::string> arguments);

// Runs the program with the fault-injection library and its rule (see
// fault_injection.cc).
void withFault(RunOptions& options, const std::string& fault);

}  // namespace vornel::testing
