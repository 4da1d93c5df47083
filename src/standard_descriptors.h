#pragma once

namespace vornel {

// Makes sure descriptors 0, 1 and 2 are open. One the process was started
// without is taken by a descriptor that refuses reading and writing, so
// output to a closed standard output still fails, and no directory, file or
// pipe opened later can take that number and be mistaken for a standard
// stream, by vornel or by git.
void reserveStandardDescriptors() noexcept;

}  // namespace vornel
