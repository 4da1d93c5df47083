#include "base/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/system_call.h"

namespace vornel {
namespace {

sigset_t& changedSignals() noexcept {
  static sigset_t changed = [] {
    sigset_t none;
    ::sigemptyset(&none);
    return none;
  }();
  return changed;
}

void setDisposition(int signal, void (*handler)(int)) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::sigaddset(&changedSignals(), signal);
}

}  // namespace

void prepareProcess() noexcept {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Open returns the lowest free number, which is this one. An O_PATH
    // descriptor fails every read and write with "bad file descriptor".
    const int taken = retryOnInterrupt([] { return ::open("/", O_PATH | O_DIRECTORY); });
    if (taken != fd && taken >= 0) ::close(taken);
  }
  setDisposition(SIGCHLD, SIG_DFL);
  setDisposition(SIGXFSZ, SIG_IGN);
}

const sigset_t& signalsChangedAtStart() noexcept { return changedSignals(); }

}  // namespace vornel
