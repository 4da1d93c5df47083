#include "base/process_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/signal_relay.h"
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

void setAtStart(int signal, void (*handler)(int)) noexcept {
  setDisposition(signal, handler);
  ::sigaddset(&changedSignals(), signal);
}

// The kernel's numbers, for C library headers older than the call (Linux
// 5.9; the flag came with 5.11). The call has one number on every
// architecture vornel is built for.
#ifndef SYS_close_range
#define SYS_close_range 436
#endif
constexpr unsigned kCloseRangeCloexec = 1U << 2;

void markCloseOnExec(int fd) noexcept {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0 && (flags & FD_CLOEXEC) == 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

// From 3 up, in one call where the kernel has it; else each descriptor
// /proc lists; else every number below the hard limit, since one may lie
// above the soft limit if that was lowered after it was opened. /proc comes
// before the count, which takes a tenth of a second under a hard limit of a
// million.
void markInheritedCloseOnExec() noexcept {
#if !VORNEL_FORCE_FALLBACKS
  if (::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, kCloseRangeCloexec) == 0) return;
  if (DIR* open = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(open)) {
      char* end = nullptr;
      const long fd = std::strtol(entry->d_name, &end, 10);
      if (*end == '\0' && end != entry->d_name && fd > STDERR_FILENO) {
        markCloseOnExec(static_cast<int>(fd));
      }
    }
    ::closedir(open);  // its own descriptor was opened close-on-exec
    return;
  }
#endif
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;  // not for this resource
  const rlim_t end = std::min<rlim_t>(limit.rlim_max, INT_MAX);
  for (rlim_t fd = STDERR_FILENO + 1; fd < end; ++fd) markCloseOnExec(static_cast<int>(fd));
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
  markInheritedCloseOnExec();
  setAtStart(SIGCHLD, SIG_DFL);
  setAtStart(SIGXFSZ, SIG_IGN);
  installSignalRelay(changedSignals());
}

const sigset_t& signalsChangedAtStart() noexcept { return changedSignals(); }

}  // namespace vornel
