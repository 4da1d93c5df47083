#include "base/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "base/byte_buffer.h"
#include "base/process_setup.h"

namespace vornel {
namespace {

using Step = ChildFailure::Step;

// Waits for the child to end, then reaps it. It is left unreaped until it
// has ended, so that a signal passed on to it meanwhile can reach no other
// process; it is reaped and forgotten with those signals held back.
Result<int, ChildFailure> reap(pid_t pid) noexcept {
  siginfo_t info{};
  if (retryOnInterrupt(
          [&] { return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT); }) != 0) {
    return ChildFailure{Step::kWait, errno};
  }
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
  Reaper() = default;
  Reaper(const Reaper&) = delete;
  Reaper& operator=(const Reaper&) = delete;
  ~Reaper() noexcept {
    if (pid_ > 0) static_cast<void>(reap(pid_));
  }

  void watch(pid_t pid) noexcept { pid_ = pid; }
  // The wait status once the child has ended.
  Result<int, ChildFailure> wait() noexcept { return reap(std::exchange(pid_, -1)); }

 private:
  pid_t pid_ = -1;
};

// Processes the child left behind become this process's own when it is a
// container's first process or a subreaper, and nobody else would wait for
// them. One child runs at a time, so any other that has ended is one of
// those.
void reapLeftovers() noexcept {
  int status;
  while (retryOnInterrupt([&] { return ::waitpid(-1, &status, WNOHANG); }) > 0) {
  }
}

// The spawn call's attribute objects, destroyed on every path that made
// them. failed is the error number of an init that did not succeed.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  int failed = 0;
  bool haveActions = false;
  bool haveAttributes = false;
  SpawnSetup() noexcept {
    failed = ::posix_spawn_file_actions_init(&actions);
    haveActions = failed == 0;
    if (failed == 0) failed = ::posix_spawnattr_init(&attributes);
    haveAttributes = haveActions && failed == 0;
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() noexcept {
    if (haveActions) ::posix_spawn_file_actions_destroy(&actions);
    if (haveAttributes) ::posix_spawnattr_destroy(&attributes);
  }
};

// Starts the child and sets *pid; returns 0, or the error number of the step
// that failed. An exec failure is reported here too, since the C library
// waits for the exec.
int spawn(const ChildRequest& request, int input, int output, int error, const sigset_t& mask,
          pid_t* pid) noexcept {
  SpawnSetup setup;
  int failed = setup.failed;
  if (failed == 0) failed = ::posix_spawn_file_actions_adddup2(&setup.actions, input, STDIN_FILENO);
  if (failed == 0)
    failed = ::posix_spawn_file_actions_adddup2(&setup.actions, output, STDOUT_FILENO);
  if (failed == 0)
    failed = ::posix_spawn_file_actions_adddup2(&setup.actions, error, STDERR_FILENO);
  if (failed == 0) {
    failed = ::posix_spawn_file_actions_addfchdir_np(&setup.actions, request.directory->get());
  }
  if (failed == 0)
    failed = ::posix_spawnattr_setsigdefault(&setup.attributes, &signalsChangedAtStart());
  if (failed == 0) failed = ::posix_spawnattr_setsigmask(&setup.attributes, &mask);
  if (failed == 0) {
    failed = ::posix_spawnattr_setflags(&setup.attributes,
                                        POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  if (failed != 0) return failed;
  // The strings are not changed; the call's type is older than const.
  return ::posix_spawn(pid, request.program, &setup.actions, &setup.attributes,
                       const_cast<char* const*>(request.arguments),
                       const_cast<char* const*>(request.environment));
}

// Reads what fd holds now: one chunk while the child runs; once it has
// ended, exactly what is buffered at that moment, so that a process it left
// behind and still writing cannot keep the reading going. Returns whether fd
// is still worth watching.
Result<bool, ChildFailure> readFrom(int fd, const OutputSink* sink, char* buffer, size_t size,
                                    bool childEnded) {
  int pending = 0;
  if (childEnded && retryOnInterrupt([&] { return ::ioctl(fd, FIONREAD, &pending); }) != 0) {
    return ChildFailure{Step::kIoctl, errno};
  }
  do {
    const size_t wanted = childEnded ? std::min(size, static_cast<size_t>(pending)) : size;
    if (wanted == 0) return false;
    // Never blocks: poll said there is something, or FIONREAD how much.
    const ssize_t got = retryOnInterrupt([&] { return ::read(fd, buffer, wanted); });
    if (got == 0) return false;
    if (got < 0) return ChildFailure{Step::kRead, errno};
    if (sink != nullptr) (*sink)(std::string_view(buffer, static_cast<size_t>(got)));
    pending -= static_cast<int>(got);
  } while (childEnded);
  return true;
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
std::optional<ChildFailure> drain(pid_t pid, const FileDescriptor& output,
                                  const FileDescriptor& error, const OutputSink& onOutput) {
  constexpr size_t kBufferSize = size_t{64} * 1024;
  // Kept off the stack, which may be small.
  const auto buffer = makeByteBuffer(kBufferSize);
  // Readable once the child has ended. (The C library's own wrapper came
  // later than the call, so it goes through syscall.) Where it cannot be
  // had (a kernel before 5.3, a seccomp filter that refuses it), the child
  // is asked after every wake-up, and poll wakes at least this often, so
  // that a process it left behind holding a pipe is not waited for either.
  constexpr int kEndCheckMilliseconds = 20;
#if VORNEL_FORCE_FALLBACKS
  const FileDescriptor ended;
#else
  const FileDescriptor ended(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
#endif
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
      Result<bool, ChildFailure> stillOpen =
          readFrom(fds[i].fd, i == 0 ? &onOutput : nullptr, buffer.get(), kBufferSize, childEnded);
      if (!stillOpen.ok()) return stillOpen.error();
      if (!stillOpen.value()) fds[i].fd = -1;  // poll passes over negative descriptors
    }
  }
  return std::nullopt;
}

}  // namespace

Result<ChildEnd, ChildFailure> runChild(const ChildRequest& request, const OutputSink& onOutput) {
  Reaper child;  // first, so that it waits after the pipes are closed
  const FileDescriptor input(
      retryOnInterrupt([] { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }));
  if (!input.valid()) return ChildFailure{Step::kOpenNullDevice, errno};
  Result<Pipe, int> output = makePipe();
  if (!output.ok()) return ChildFailure{Step::kPipe, output.error()};
  Result<Pipe, int> error = makePipe();
  if (!error.ok()) return ChildFailure{Step::kPipe, error.error()};

  pid_t pid = -1;
  {
    // A termination signal that comes while the child starts is passed on
    // once the child is known; the child starts with the mask from before.
    const TerminationSignalsHeld held;
    if (const int failed = spawn(request, input.get(), output.value().write.get(),
                                 error.value().write.get(), held.previous(), &pid)) {
      return ChildFailure{Step::kStart, failed};
    }
    child.watch(pid);
    setRunningChild(pid);
  }
  // Our copies of the write ends must go, or the reads would never end.
  output.value().write.reset();
  error.value().write.reset();
  const std::optional<ChildFailure> drained =
      drain(pid, output.value().read, error.value().read, onOutput);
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
