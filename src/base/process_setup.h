#pragma once

#include <signal.h>

namespace vornel {

// Settles what the process may have inherited that would change how a run
// ends, before anything else is done:
// - descriptors 0, 1 and 2 are made sure to be open. One the process was
//   started without is taken by a descriptor that refuses reading and
//   writing, so output to a closed standard output still fails, and no
//   directory, file or pipe opened later can take that number and be
//   mistaken for a standard stream, by vornel or by git;
// - every other descriptor it inherited is marked close-on-exec, so git
//   and whatever git starts get the three standard ones alone, without a
//   list of what to close for every child;
// - SIGCHLD goes back to its default: ignored, the kernel would reap git
//   before it could be waited for;
// - SIGXFSZ is ignored, so that a write beyond the file-size limit fails
//   with its reason, which is reported, instead of ending the process
//   without a word.
void prepareProcess() noexcept;

// The signals whose disposition prepareProcess changed. A child gets their
// default dispositions back; every other disposition it inherits as usual.
const sigset_t& signalsChangedAtStart() noexcept;

}  // namespace vornel
