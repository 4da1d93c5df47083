#pragma once

#include <signal.h>
#include <sys/types.h>

namespace vornel {

// What the running child, and every process it starts, gets of the
// signals that reach vornel. The child runs in a session of its own (so
// that a process it starts can neither be stopped by the terminal nor read
// it), which the terminal's signals no longer reach: vornel passes them on.

// Installs, where the process was not started with them ignored (nohup, a
// shell's background job):
// - SIGTERM, SIGHUP, SIGINT and SIGQUIT are passed on to the child's
//   session (SIGQUIT as SIGTERM, which writes no core into the
//   repository), and then end vornel as they would have without a handler
//   (or, where the kernel would drop that, as the first process of a pid
//   namespace, end it at once with status 128 + the signal's number);
// - SIGTSTP, SIGTTIN and SIGTTOU stop the child's session with vornel, and
//   continue it when vornel is continued.
// Each signal installed is added to `changed`.
void installSignalRelay(sigset_t& changed) noexcept;

// Sets the signal's action (SIG_DFL, SIG_IGN), with nothing blocked while
// it runs; safe in a signal handler and in a child before its exec.
void setDisposition(int signal, void (*handler)(int)) noexcept;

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

// The child whose session the signals are passed on to; 0 for none. Set it
// with the signals held back: after the child started, and once it has
// been reaped, before its number can be reused.
void setRunningChild(pid_t child) noexcept;

}  // namespace vornel
