#include "base/orphan_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <utility>

#include "base/system_call.h"

namespace vornel {
namespace {

// The guard's whole life: every signal that could end or stop it ignored
// (vornel's own end is what it waits for), vornel's standard descriptors and
// end of the pipe closed, then one read that returns once vornel has gone,
// since nothing is ever written; the session running then is in `session`.
[[noreturn]] void guard(int fd, int vornelsEnd, const volatile pid_t* session) noexcept {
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
  char byte;
  while (retryOnInterrupt([&] { return ::read(fd, &byte, 1); }) > 0) {
  }
  const pid_t running = *session;
  // A signal vornel passed on as it ended gets a moment to end the session
  // its own way, as git cleaning up; whatever is left then is killed.
  constexpr int kGraceSteps = 50;
  constexpr timespec kStep{0, 10L * 1000 * 1000};
  for (int step = 0; running > 0 && step < kGraceSteps && ::kill(-running, 0) == 0; ++step) {
    ::nanosleep(&kStep, nullptr);
  }
  if (running > 0) ::kill(-running, SIGKILL);
  ::_exit(0);
}

}  // namespace

void OrphanGuard::start() noexcept {
  if (started_) return;
  started_ = true;
  constexpr int kMapping = MAP_SHARED | MAP_ANONYMOUS;
  // cppcheck-suppress invalidFunctionArg ; an anonymous mapping takes no file
  void* shared = ::mmap(nullptr, sizeof(pid_t), PROT_READ | PROT_WRITE, kMapping, -1, 0);
  if (shared == MAP_FAILED) return;
  Result<Pipe, int> pipe = makePipe();
  if (!pipe.ok()) {
    ::munmap(shared, sizeof(pid_t));
    return;
  }
  session_ = static_cast<volatile pid_t*>(shared);
  *session_ = 0;
  const pid_t pid = ::fork();
  if (pid == 0) guard(pipe.value().read.get(), pipe.value().write.get(), session_);
  if (pid < 0) {
    ::munmap(shared, sizeof(pid_t));
    session_ = nullptr;
    return;
  }
  guard_ = pid;
  pipe_.emplace(std::move(pipe.value().write));
}

void OrphanGuard::watch(pid_t child) noexcept {
  if (session_ != nullptr) *session_ = child;
}

OrphanGuard::~OrphanGuard() noexcept {
  if (guard_ <= 0) return;
  pipe_.reset();
  int status = 0;
  retryOnInterrupt([&] { return ::waitpid(guard_, &status, 0); });
  ::munmap(const_cast<pid_t*>(session_), sizeof(pid_t));
}

}  // namespace vornel
