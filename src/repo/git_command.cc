#include "git_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "path_clean.h"
#include "status_summary.h"

extern char** environ;

namespace vornel {
namespace {

constexpr std::string_view kProgram = "git";

bool isExecutableFile(const FileDescriptor& from, const std::string& candidate) {
  struct stat status;
  if (retryOnInterrupt([&] { return ::fstatat(from.get(), candidate.c_str(), &status, 0); }) != 0) {
    return false;
  }
  return S_ISREG(status.st_mode) &&
         retryOnInterrupt(
             [&] { return ::faccessat(from.get(), candidate.c_str(), X_OK, AT_EACCESS); }) == 0;
}

// Reads standard output into the summary and drops standard error, from
// both at once so that git can never block on a full pipe. A summary of
// output that could not all be read would be a guess, so that is a failure.
Status drain(const FileDescriptor& out, const FileDescriptor& err, StatusSummary& summary) {
  pollfd fds[2] = {{out.get(), POLLIN, 0}, {err.get(), POLLIN, 0}};
  char buffer[65536];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (retryOnInterrupt([&] { return ::poll(fds, 2, -1); }) < 0) {
      return syscallError("poll", errno);
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got =
          retryOnInterrupt([&] { return ::read(fds[i].fd, buffer, sizeof buffer); });
      if (got < 0) return syscallError("read", errno);
      if (got == 0) {
        fds[i].fd = -1;  // poll passes over negative descriptors
      } else if (i == 0) {
        summary.feed(std::string_view(buffer, static_cast<size_t>(got)));
      }
    }
  }
  return std::nullopt;
}

// Everything the child needs, made ready before it starts: until its exec
// it shares this process's memory, so it makes system calls and nothing else.
struct ChildSetup {
  int input;
  int output;
  int error;
  int directory;
  const char* program;
  char* const* argv;
  sigset_t mask;    // the signal mask to give back before the exec
  int failure = 0;  // set by the child: why a step or the exec failed
};

int childMain(void* data) {
  ChildSetup& setup = *static_cast<ChildSetup*>(data);
  if (::dup2(setup.input, STDIN_FILENO) < 0 || ::dup2(setup.output, STDOUT_FILENO) < 0 ||
      ::dup2(setup.error, STDERR_FILENO) < 0 || ::fchdir(setup.directory) != 0) {
    setup.failure = errno;
    _exit(127);
  }
  // Ours are close-on-exec already; this closes whatever vornel inherited,
  // so git gets these three descriptors and nothing else.
  if (::close_range(STDERR_FILENO + 1, ~0U, 0) != 0) {
    // A kernel without close_range: close them one by one.
    rlimit limit{};
    const rlim_t end = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    for (rlim_t fd = STDERR_FILENO + 1; fd < end && fd < (1 << 20); ++fd) {
      ::close(static_cast<int>(fd));
    }
  }
  ::sigprocmask(SIG_SETMASK, &setup.mask, nullptr);
  ::execve(setup.program, setup.argv, environ);
  setup.failure = errno;
  _exit(127);
}

// Starts the child the way vfork does, sharing memory and suspending this
// process until the exec, which is far cheaper than copying the process
// and cheaper than the general spawn call. Returns the pid, or -1 with the
// reason in *failure.
pid_t startChild(ChildSetup& setup, int* failure) {
  // The child runs on this stack only until its exec, and one child starts
  // at a time.
  alignas(16) static char stack[64 * 1024];
  // No signal may reach the child while it shares our memory.
  sigset_t all;
  ::sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &setup.mask);
  const pid_t pid =
      ::clone(childMain, stack + sizeof stack, CLONE_VM | CLONE_VFORK | SIGCHLD, &setup);
  *failure = pid < 0 ? errno : setup.failure;
  ::sigprocmask(SIG_SETMASK, &setup.mask, nullptr);
  if (pid > 0 && *failure != 0) {
    // The child has already ended; it only needs reaping.
    int status;
    retryOnInterrupt([&] { return ::waitpid(pid, &status, 0); });
    return -1;
  }
  return pid;
}

Error runFailure(Error reason) {
  return withLead("Error running `git status` command:", std::move(reason));
}

}  // namespace

Result<std::string> findGit(const char* path, const FileDescriptor& from) {
  const std::string_view list = path == nullptr ? "" : path;
  size_t at = 0;
  while (!list.empty() && at <= list.size()) {
    const size_t end = std::min(list.find(':', at), list.size());
    std::string_view element = list.substr(at, end - at);
    at = end + 1;
    if (element.empty()) element = ".";
    const std::string candidate = cleanPath(std::string(element) + "/" + std::string(kProgram));
    if (!isExecutableFile(from, candidate)) continue;
    if (candidate[0] != '/') {
      return runFailure(
          plainError("exec: \"git\": cannot run executable found relative to current directory"));
    }
    return candidate;
  }
  return runFailure(plainError("exec: \"git\": executable file not found in $PATH"));
}

Result<std::string> runGitStatus(const std::string& program, const FileDescriptor& in) {
  // Git is given nothing to read.
  const FileDescriptor nullInput(
      retryOnInterrupt([] { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }));
  if (!nullInput.valid()) return runFailure(pathError("open", "/dev/null", errno));
  int outPipe[2], errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0) return runFailure(syscallError("pipe", errno));
  FileDescriptor outRead(outPipe[0]), outWrite(outPipe[1]);
  if (::pipe2(errPipe, O_CLOEXEC) != 0) return runFailure(syscallError("pipe", errno));
  FileDescriptor errRead(errPipe[0]), errWrite(errPipe[1]);

  std::string arg0(kProgram), arg1("status"), arg2("--porcelain");
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  ChildSetup setup{.input = nullInput.get(),
                   .output = outWrite.get(),
                   .error = errWrite.get(),
                   .directory = in.get(),
                   .program = program.c_str(),
                   .argv = argv,
                   .mask = {}};
  int failure = 0;
  const pid_t pid = startChild(setup, &failure);
  if (pid < 0) return runFailure(pathError("fork/exec", program, failure));
  // Our copies of the write ends must go, or the reads would never end.
  outWrite.reset();
  errWrite.reset();

  StatusSummary summary;
  const Status drained = drain(outRead, errRead, summary);
  // Should reading have stopped early, git must not wait on a full pipe.
  outRead.reset();
  errRead.reset();

  int status = 0;
  if (retryOnInterrupt([&] { return ::waitpid(pid, &status, 0); }) < 0) {
    return runFailure(syscallError("wait", errno));
  }
  if (drained) return runFailure(*drained);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return runFailure(plainError("exit status " + std::to_string(WEXITSTATUS(status))));
  }
  if (WIFSIGNALED(status)) {
    return runFailure(plainError("signal: " + signalText(WTERMSIG(status)) +
                                 (WCOREDUMP(status) ? " (core dumped)" : "")));
  }
  return summary.stateText();
}

}  // namespace vornel
