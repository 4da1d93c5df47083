#include "base/signal_relay.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace vornel {
namespace {

// Read by the signal handlers: the one type every processor reads and
// writes whole between two signals (ARMv5 has no lock-free atomics).
volatile sig_atomic_t runningChild = 0;
static_assert(sizeof(pid_t) <= sizeof(sig_atomic_t));

constexpr int kPassedOn[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kStopping[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void terminationSignals(sigset_t* set) noexcept {
  ::sigemptyset(set);
  for (const int signal : kPassedOn) ::sigaddset(set, signal);
}

// The child leads its session and its process group: its number names the
// group, every process it started that stayed in it among them.
void toChildsGroup(int signal) noexcept {
  if (const pid_t child = runningChild; child > 0) ::kill(-child, signal);
}

// Takes the signal again with its default action, let through.
void raiseByDefault(int signal) noexcept {
  setDisposition(signal, SIG_DFL);
  // Nothing is left to do should these fail: they cannot, for a valid signal.
  static_cast<void>(::raise(signal));
  sigset_t pending;
  ::sigemptyset(&pending);
  ::sigaddset(&pending, signal);
  ::sigprocmask(SIG_UNBLOCK, &pending, nullptr);
}

// Passes the signal on, then takes it again with its default action: once
// it is let through, the process ends by it, and whoever waits for vornel
// sees so. The first process of a pid namespace (vornel in a container
// started without an init) is the exception: the kernel drops a signal whose
// action is the default there, even one it raises itself, so it ends at
// once with the status a shell gives for that signal.
//
// git is given half a second to end by the signal first, so that it ends by
// that one alone: vornel's own end sends it SIGTERM (child_process.cc).
extern "C" void passOnAndEnd(int signal) {
  toChildsGroup(signal == SIGQUIT ? SIGTERM : signal);
  if (const pid_t child = runningChild; child > 0) {
    constexpr int kSteps = 50;
    constexpr timespec kStep{0, 10L * 1000 * 1000};
    for (int step = 0; step < kSteps; ++step) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
          info.si_pid == child) {
        break;
      }
      ::nanosleep(&kStep, nullptr);
    }
  }
  raiseByDefault(signal);
  ::_exit(128 + signal);
}

void install(int signal, void (*handler)(int), int flags) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // The others wait until this one has been passed on.
  terminationSignals(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// Stops the child's session, then vornel as the signal would have; when
// vornel is continued, so is the session.
extern "C" void stopWithChild(int signal) {
  toChildsGroup(SIGSTOP);
  raiseByDefault(signal);
  install(signal, stopWithChild, SA_RESTART);
  toChildsGroup(SIGCONT);
}

// Only where the signal would have its default action anyway: one the
// process was started with ignored stays ignored, for vornel and its child.
bool isDefault(int signal) noexcept {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

void installSignalRelay(sigset_t& changed) noexcept {
  for (const int signal : kPassedOn) {
    if (!isDefault(signal)) continue;
    install(signal, passOnAndEnd, 0);
    ::sigaddset(&changed, signal);
  }
  for (const int signal : kStopping) {
    if (!isDefault(signal)) continue;
    install(signal, stopWithChild, SA_RESTART);
    ::sigaddset(&changed, signal);
  }
}

void setDisposition(int signal, void (*handler)(int)) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// One thread runs everything, so the process mask is the thread's; and
// glibc before 2.32 keeps pthread_sigmask in libpthread.
TerminationSignalsHeld::TerminationSignalsHeld() noexcept {
  sigset_t held;
  terminationSignals(&held);
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

TerminationSignalsHeld::~TerminationSignalsHeld() noexcept {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void setRunningChild(pid_t child) noexcept { runningChild = child; }

}  // namespace vornel
