#pragma once

#include <signal.h>
#include <sys/types.h>

namespace vornel {

// Settles, before anything else, what the process may have inherited that
// would change how a run ends: descriptors 0 to 2 made sure to be open (one
// missing is taken by a descriptor that fails every read and write), every
// other inherited one marked close-on-exec, SIGCHLD at its default (the
// kernel would reap children ignored), SIGXFSZ ignored (a write past the
// file-size limit then fails with its reason), and the signals passed on to
// a child installed (signal_relay.h).
void prepareProcess() noexcept;

// The signals whose disposition prepareProcess changed, those passed on
// among them. A child gets their default dispositions back; every other
// disposition it inherits as usual.
const sigset_t& signalsChangedAtStart() noexcept;

}  // namespace vornel
