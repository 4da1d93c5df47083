#pragma once

#include <signal.h>
#include <sys/types.h>

namespace vornel {

// Settles what the process may have inherited that would change how a run
// ends, before anything else is done:
// - descriptors 0, 1 and 2 are made sure to be open. One the process was
//   started without is taken by a descriptor that refuses reading and
//   writing, so output to a closed standard output still fails, and no
//   directory, file or pipe opened later can take that number and be
//   mistaken for a standard stream, by vornel or by a child;
// - every other descriptor it inherited is marked close-on-exec, so a child
//   and whatever it starts get the three standard ones alone, without a
//   list of what to close for every child;
// - SIGCHLD goes back to its default: ignored, the kernel would reap a child
//   before it could be waited for;
// - SIGXFSZ is ignored, so that a write beyond the file-size limit fails
//   with its reason, which is reported, instead of ending the process
//   without a word;
// - SIGTERM, SIGHUP, SIGINT and SIGQUIT, unless the process was started with
//   them ignored, are passed on to the running child (see setRunningChild
//   below) and then end the process as they would have without a handler
//   (or, where the kernel would drop that, as the first process of a pid
//   namespace, end it at once with status 128 + the signal's number):
//   whoever ends vornel alone, a process manager, a prompt with a time limit
//   or a Ctrl-C into a container, ends the child with it rather than leave
//   it running. (A terminal's Ctrl-C reaches both anyway, through its
//   process group; the child then gets it twice, to the same effect.)
void prepareProcess() noexcept;

// The signals whose disposition prepareProcess changed, those passed on
// among them. A child gets their default
// dispositions back; every other disposition it inherits as usual.
const sigset_t& signalsChangedAtStart() noexcept;

// Holds the signals passed on back while it lives, so that the child to pass
// them on to is known and changed between two of them; they are delivered
// when it ends.
class TerminationSignalsHeld {
 public:
  TerminationSignalsHeld() noexcept;
  ~TerminationSignalsHeld() noexcept;
  TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
  TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The child that those signals are passed on to; 0 for none. Set it
// with the signals held back: after the child started, and once it has
// been reaped, before its number can be reused.
void setRunningChild(pid_t child) noexcept;

}  // namespace vornel
