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

// The vornel that fault rules reach: the built one, which takes the
// fault-injection library as a preload, or in a static build its twin
// linked with the faults (see fault_injection.cc).
const std::string& faultableVornelBinary();

// Runs the program with the fault rule (see fault_injection.cc): the built
// vornel as its faultable twin, anything else with the library preloaded,
// where the build has one.
void withFault(RunOptions& options, const std::string& fault);

// Runs the program with allocations of limit bytes or more refused (see
// allocation_faults.cc), the built vornel as its faultable twin.
void withAllocationLimit(RunOptions& options, size_t limit);

}  // namespace vornel::testing
