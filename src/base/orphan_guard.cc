#include "base/orphan_guard.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "base/system_call.h"

namespace vornel {
namespace {

// Reads one session's number whole; false once the socket is closed.
bool readSession(int fd, pid_t& session) noexcept {
  auto* const bytes = reinterpret_cast<char*>(&session);
  size_t got = 0;
  while (got < sizeof session) {
    const ssize_t read =
        retryOnInterrupt([&] { return ::read(fd, bytes + got, sizeof session - got); });
    if (read <= 0) return false;
    got += static_cast<size_t>(read);
  }
  return true;
}

// The guard's whole life: every signal that could end or stop it ignored
// (vornel's own end is what it waits for), vornel's standard descriptors and
// end of the socket closed, then each session's number read until the
// socket closes.
[[noreturn]] void guard(int fd, int vornelsEnd) noexcept {
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  ::sigemptyset(&ignored.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGCHLD) ::sigaction(signal, &ignored, nullptr);
  }
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // A pipeline must not wait for the guard to see its end.
  for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard) ::close(standard);
  ::close(vornelsEnd);
  pid_t session = 0;
  for (pid_t next = 0; readSession(fd, next);) session = next;
  // A signal vornel passed on as it ended gets a moment to end the session
  // its own way, as git cleaning up; whatever is left then is killed.
  constexpr int kGraceSteps = 50;
  constexpr timespec kStep{0, 10L * 1000 * 1000};
  for (int step = 0; session > 0 && step < kGraceSteps && ::kill(-session, 0) == 0; ++step) {
    ::nanosleep(&kStep, nullptr);
  }
  if (session > 0) ::kill(-session, SIGKILL);
  ::_exit(0);
}

}  // namespace

void OrphanGuard::start() noexcept {
  if (started_) return;
  started_ = true;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  FileDescriptor guardsEnd(ends[0]);
  FileDescriptor vornelsEnd(ends[1]);
  const pid_t pid = ::fork();
  if (pid == 0) guard(guardsEnd.get(), vornelsEnd.get());
  if (pid < 0) return;
  guard_ = pid;
  socket_.emplace(std::move(vornelsEnd));
}

void OrphanGuard::watch(pid_t child) noexcept {
  if (!socket_) return;
  // Never SIGPIPE: a guard that is gone is no reason to end the listing.
  retryOnInterrupt([&] { return ::send(socket_->get(), &child, sizeof child, MSG_NOSIGNAL); });
}

OrphanGuard::~OrphanGuard() noexcept {
  if (guard_ <= 0) return;
  socket_.reset();
  int status = 0;
  retryOnInterrupt([&] { return ::waitpid(guard_, &status, 0); });
}

}  // namespace vornel
