#include "git_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

  // Our own descriptors are close-on-exec, but whatever vornel inherited
  // open is closed too: git gets these three and nothing else.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errWrite.get(), STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, nullInput.get(), STDIN_FILENO);
  posix_spawn_file_actions_addfchdir_np(&actions, in.get());
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  std::string arg0(kProgram), arg1("status"), arg2("--porcelain");
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  pid_t pid;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return runFailure(pathError("fork/exec", program, spawned));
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
