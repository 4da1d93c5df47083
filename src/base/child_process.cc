#include "base/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "base/byte_buffer.h"
#include "base/process_setup.h"
#include "base/signal_relay.h"

namespace vornel {
namespace {

using Step = ChildFailure::Step;

// Waits for the child to end, then reaps it. It is left unreaped until it
// has ended, so that a signal passed on to it meanwhile can reach no other
// process; it is reaped and forgotten with those signals held back.
// What the child left running in its session goes with it, while the
// child, ended but not yet reaped, still holds the session's number.
Result<int, ChildFailure> reap(pid_t pid, OrphanGuard& guard) noexcept {
  siginfo_t info{};
  if (retryOnInterrupt(
          [&] { return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT); }) != 0) {
    return ChildFailure{Step::kWait, errno};
  }
  ::kill(-pid, SIGKILL);
  guard.watch(0);
  const TerminationSignalsHeld held;
  int status = 0;
  const pid_t waited = retryOnInterrupt([&] { return ::waitpid(pid, &status, 0); });
  const int code = errno;
  setRunningChild(0);
  if (waited < 0) return ChildFailure{Step::kWait, code};
  return status;
}

// Waits for the child when the run leaves before it did, so that no path
// leaves a zombie behind. It must be destroyed after the pipes are closed,
// or a child blocked on a full pipe would never end.
class Reaper {
 public:
  explicit Reaper(OrphanGuard& guard) noexcept : guard_(guard) {}
  Reaper(const Reaper&) = delete;
  Reaper& operator=(const Reaper&) = delete;
  ~Reaper() noexcept {
    if (pid_ > 0) static_cast<void>(reap(pid_, guard_));
  }

  void watch(pid_t pid) noexcept {
    pid_ = pid;
    guard_.watch(pid);
  }
  // The wait status once the child has ended.
  Result<int, ChildFailure> wait() noexcept { return reap(std::exchange(pid_, -1), guard_); }

 private:
  OrphanGuard& guard_;
  pid_t pid_ = -1;
};

// Processes the child left behind become this process's own when it is a
// container's first process or a subreaper, and nobody else would wait for
// them. One child runs at a time, so any other that has ended is one of
// those, or one this process inherited when its starter executed it; where
// nothing is adopted it costs one call after each child.
void reapLeftovers() noexcept {
  int status;
  while (retryOnInterrupt([&] { return ::waitpid(-1, &status, WNOHANG); }) > 0) {
  }
}

// Linux 5.2's flag, for C library headers older than it.
#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

// Where the child starts, one mapping: a guard page that no access is
// allowed to, then the child's stack, which grows down towards it. A child
// that overran its stack would fault on the guard rather than write into
// whatever lies below.
constexpr size_t kStackSize = size_t{256} * 1024;

size_t pageSize() noexcept {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<size_t>(size) : size_t{4096};
}

struct StartInChild {
  const ChildRequest* request;
  int input;
  int output;
  int error;
  const sigset_t* reset;  // the signals to set back to their default
  const sigset_t* mask;
  int report;  // the write end of a close-on-exec pipe, as in git's run-command
  pid_t parent;
};

// Writes the error where the parent reads it, and ends the child as a shell
// ends a command it could not run. A successful exec closes the pipe
// instead, so that the parent reads nothing: the same however the child was
// made, sharing this process's memory or with a copy of it (qemu-user).
[[noreturn]] void endInChild(int report, int error) noexcept {
  static_cast<void>(retryOnInterrupt([&] { return ::write(report, &error, sizeof error); }));
  ::_exit(127);
}

// Runs in the child, on its own stack but in this process's memory until
// the exec: nothing here may allocate, lock or return. Every signal is
// blocked on arrival, so no handler of vornel's can run here; the ones
// vornel changed are set back before the mask is.
//
// Until the exec the child shares all of vornel's memory, its heap, its
// globals and the stack frames of the thread that started it (vornel waits,
// suspended, meanwhile), and also that thread's area: the clone is made
// without a thread area of its own, so the C library's per-thread state,
// errno among it, is vornel's. Every failed call here sets vornel's errno.
// That is why the child reports its error through the pipe, not errno, and
// why nothing of vornel's reads errno after a start that succeeded: errno
// then holds whatever the child's calls left there, and is read again only
// after a later call of vornel's own has failed and set it.
// (clone's callback takes a pointer to non-const.)
// cppcheck-suppress constParameterCallback
extern "C" int startInChild(void* argument) {
  const StartInChild& setup = *static_cast<const StartInChild*>(argument);
  int failed = 0;
  struct Move {
    int from;
    int to;
  };
  const Move moves[] = {
      {setup.input, STDIN_FILENO}, {setup.output, STDOUT_FILENO}, {setup.error, STDERR_FILENO}};
  for (const Move& move : moves) {
    if (failed == 0 && retryOnInterrupt([&] { return ::dup2(move.from, move.to); }) < 0) {
      failed = errno;
    }
  }
  if (failed == 0 && ::fchdir(setup.request->directory->get()) != 0) failed = errno;
  // A session of its own, which vornel passes its signals on to and ends
  // as a whole; and SIGTERM for the child when vornel ends, however that
  // comes (a guard kills what is left, orphan_guard.h), unless vornel has
  // already gone.
  if (failed == 0 && (::setsid() < 0 || ::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)) failed = errno;
  if (failed == 0 && ::getppid() != setup.parent) failed = ESRCH;
  if (failed == 0) {
    for (int signal = 1; signal < NSIG; ++signal) {
      if (::sigismember(setup.reset, signal) == 1) setDisposition(signal, SIG_DFL);
    }
    ::sigprocmask(SIG_SETMASK, setup.mask, nullptr);
    // The strings are not changed; the call's type is older than const.
    ::execve(setup.request->program, const_cast<char* const*>(setup.request->arguments),
             const_cast<char* const*>(setup.request->environment));
    failed = errno;
  }
  endInChild(setup.report, failed);
}

// Starts the child and sets *pid and, where the kernel gives one with it,
// *ended to a descriptor that becomes readable when the child ends. Returns
// 0, or the error number of the step that failed. Where the child shares
// this process's memory, the call returns once it has executed its program
// or failed to; where starting it copies the memory (qemu-user), at once.
int startChild(char* top, const StartInChild& request, pid_t* pid, int* ended) noexcept {
  // A signal to a child not yet started is passed on once it is known.
  sigset_t all;
  sigset_t previous;
  ::sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  StartInChild start = request;
  start.mask = &previous;
  int flags = CLONE_VM | CLONE_VFORK | SIGCHLD;
#if !VORNEL_FORCE_FALLBACKS
  // Linux 5.2 and later; an earlier kernel passes over the flag.
  flags |= CLONE_PIDFD;
#endif
  *ended = -1;
  *pid = ::clone(startInChild, top, flags, &start, ended);
  if (*pid < 0 && errno == EINVAL && (flags & CLONE_PIDFD) != 0) {
    *ended = -1;
    *pid = ::clone(startInChild, top, flags & ~CLONE_PIDFD, &start, ended);
  }
  const int failed = *pid < 0 ? errno : 0;
  if (failed == 0) setRunningChild(*pid);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  return failed;
}

// Reads one chunk, while the child runs; poll said there is one, so the
// read never blocks. Returns whether fd is still open.
Result<bool, ChildFailure> readChunk(int fd, const OutputSink* sink, char* buffer, size_t size) {
  const ssize_t got = retryOnInterrupt([&] { return ::read(fd, buffer, size); });
  if (got < 0) return ChildFailure{Step::kRead, errno};
  if (got > 0 && sink != nullptr) (*sink)(std::string_view(buffer, static_cast<size_t>(got)));
  return got > 0;
}

// Reads exactly what fd holds once the child has ended, so that a process
// it left behind and still writing cannot keep the reading going; fd is
// then done with.
std::optional<ChildFailure> readRest(int fd, const OutputSink* sink, char* buffer, size_t size) {
  int pending = 0;
  if (retryOnInterrupt([&] { return ::ioctl(fd, FIONREAD, &pending); }) != 0) {
    return ChildFailure{Step::kIoctl, errno};
  }
  while (pending > 0) {
    const size_t wanted = std::min(size, static_cast<size_t>(pending));
    const ssize_t got = retryOnInterrupt([&] { return ::read(fd, buffer, wanted); });
    if (got == 0) break;
    if (got < 0) return ChildFailure{Step::kRead, errno};
    if (sink != nullptr) (*sink)(std::string_view(buffer, static_cast<size_t>(got)));
    pending -= static_cast<int>(got);
  }
  return std::nullopt;
}

// Whether the child has ended, leaving it to be waited for.
Result<bool, ChildFailure> hasEnded(pid_t pid) {
  siginfo_t info{};
  if (retryOnInterrupt([&] {
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
      }) != 0) {
    return ChildFailure{Step::kWait, errno};
  }
  return info.si_pid == pid;
}

// Takes standard output into the sink and drops standard error, from both
// at once so that the child can never block on a full pipe, until both are
// closed or the child has ended and what it left in them is read.
std::optional<ChildFailure> drain(pid_t pid, const FileDescriptor& ended,
                                  const FileDescriptor& output, const FileDescriptor& error,
                                  const OutputSink& onOutput) {
  constexpr size_t kBufferSize = size_t{64} * 1024;
  // Kept off the stack, which may be small.
  const auto buffer = makeByteBuffer(kBufferSize);
  // `ended` is readable once the child has ended. Where the kernel gave
  // none (before Linux 5.2), the child is asked after every wake-up, and
  // poll wakes at least this often, so that a process it left behind
  // holding a pipe is not waited for either.
  constexpr int kEndCheckMilliseconds = 20;
  const int timeout = ended.valid() ? -1 : kEndCheckMilliseconds;
  pollfd fds[3] = {{output.get(), POLLIN, 0}, {error.get(), POLLIN, 0}, {ended.get(), POLLIN, 0}};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (retryOnInterrupt([&] { return ::poll(fds, 3, timeout); }) < 0) {
      return ChildFailure{Step::kPoll, errno};
    }
    bool childEnded = fds[2].fd >= 0 && fds[2].revents != 0;
    if (!ended.valid()) {
      Result<bool, ChildFailure> asked = hasEnded(pid);
      if (!asked.ok()) return asked.error();
      childEnded = asked.value();
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents == 0 && !childEnded)) continue;
      const OutputSink* sink = i == 0 ? &onOutput : nullptr;
      if (childEnded) {
        if (std::optional<ChildFailure> failed =
                readRest(fds[i].fd, sink, buffer.get(), kBufferSize)) {
          return failed;
        }
        fds[i].fd = -1;  // poll passes over negative descriptors
        continue;
      }
      Result<bool, ChildFailure> stillOpen = readChunk(fds[i].fd, sink, buffer.get(), kBufferSize);
      if (!stillOpen.ok()) return stillOpen.error();
      if (!stillOpen.value()) fds[i].fd = -1;
    }
  }
  return std::nullopt;
}

}  // namespace

ChildLauncher::ChildLauncher() noexcept
    : nullDevice_(retryOnInterrupt([] { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); })),
      sharedSize_(pageSize() + kStackSize) {
  if (!nullDevice_.valid()) nullDeviceError_ = errno;
  constexpr int kMapping = MAP_SHARED | MAP_ANONYMOUS | MAP_STACK;
  // cppcheck-suppress invalidFunctionArg ; an anonymous mapping takes no file
  shared_ = ::mmap(nullptr, sharedSize_, PROT_READ | PROT_WRITE, kMapping, -1, 0);
  if (shared_ == MAP_FAILED) {
    sharedError_ = errno;
    shared_ = nullptr;
    return;
  }
  if (::mprotect(shared_, pageSize(), PROT_NONE) != 0) {
    sharedError_ = errno;
    ::munmap(shared_, sharedSize_);
    shared_ = nullptr;
  }
}

ChildLauncher::~ChildLauncher() noexcept {
  if (shared_ != nullptr) ::munmap(shared_, sharedSize_);
}

Result<ChildEnd, ChildFailure> ChildLauncher::run(const ChildRequest& request,
                                                  const OutputSink& onOutput) const {
  if (!nullDevice_.valid()) return ChildFailure{Step::kOpenNullDevice, nullDeviceError_};
  if (shared_ == nullptr) return ChildFailure{Step::kStart, sharedError_};
  guard_.start();
  Reaper child(guard_);  // first, so that it waits after the pipes are closed
  Result<Pipe, int> output = makePipe();
  if (!output.ok()) return ChildFailure{Step::kPipe, output.error()};
  Result<Pipe, int> error = makePipe();
  if (!error.ok()) return ChildFailure{Step::kPipe, error.error()};
  Result<Pipe, int> report = makePipe();
  if (!report.ok()) return ChildFailure{Step::kPipe, report.error()};

  pid_t pid = -1;
  int endedFd = -1;
  const int failed = startChild(
      static_cast<char*>(shared_) + sharedSize_,
      {&request, nullDevice_.get(), output.value().write.get(), error.value().write.get(),
       &signalsChangedAtStart(), nullptr, report.value().write.get(), ::getpid()},
      &pid, &endedFd);
  if (failed != 0) return ChildFailure{Step::kStart, failed};
  const FileDescriptor ended(endedFd);
  child.watch(pid);
  // The exec's outcome: nothing once the pipe closes, or the error number.
  report.value().write.reset();
  int execError = 0;
  if (retryOnInterrupt([&] {
        return ::read(report.value().read.get(), &execError, sizeof execError);
      }) != static_cast<ssize_t>(sizeof execError)) {
    execError = 0;
  }
  if (execError != 0) return ChildFailure{Step::kStart, execError};
  // Our copies of the write ends must go, or the reads would never end.
  output.value().write.reset();
  error.value().write.reset();
  const std::optional<ChildFailure> drained =
      drain(pid, ended, output.value().read, error.value().read, onOutput);
  // Should reading have stopped early, the child must not wait on a full pipe.
  output.value().read.reset();
  error.value().read.reset();

  Result<int, ChildFailure> status = child.wait();
  reapLeftovers();
  if (!status.ok()) return status.error();
  if (drained) return *drained;
  const int ending = status.value();
  if (WIFSIGNALED(ending)) return ChildEnd{true, WTERMSIG(ending), WCOREDUMP(ending) != 0};
  return ChildEnd{false, WEXITSTATUS(ending), false};
}

}  // namespace vornel
