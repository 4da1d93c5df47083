#include "run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

extern char** environ;

namespace vornel::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

std::vector<std::string> childEnvironment(const RunOptions& options) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : options.env) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> result;
  result.reserve(variables.size());
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  result.insert(result.end(), options.rawEnv.begin(), options.rawEnv.end());
  return result;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void childFail() { _exit(127); }

// Reads what fd has now; false at its end.
bool readInto(int fd, std::string& sink) {
  char buffer[65536];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) sink.append(buffer, static_cast<size_t>(got));
  return got > 0;
}

// A pseudo-terminal for one of the child's streams, in raw mode so that "\n"
// does not become "\r\n" on the way.
struct Terminal {
  int leader = -1;
  // Held open until the child has ended: without a follower the leader
  // reports end of file, even before the child has opened its own.
  int follower = -1;
  std::string followerName;

  Terminal() {
    leader = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    check(leader >= 0 && grantpt(leader) == 0 && unlockpt(leader) == 0, "pty");
    followerName = ptsname(leader);
    follower = open(followerName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    check(follower >= 0, "open pty");
    termios settings;
    check(tcgetattr(follower, &settings) == 0, "tcgetattr");
    cfmakeraw(&settings);
    check(tcsetattr(follower, TCSANOW, &settings) == 0, "tcsetattr");
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() { close(leader); }

  // Everything written to it, once the child has gone: the leader reports
  // EIO once no follower is left.
  void drainInto(std::string& sink) {
    close(follower);
    while (readInto(leader, sink)) {
    }
  }
};

}  // namespace

uid_t unprivilegedUser() { return geteuid() == 0 ? 65534 : geteuid(); }

RunResult runProgram(const RunOptions& options) {
  std::vector<std::string> environment = childEnvironment(options);
  std::vector<char*> envp, argv;
  // By index: execve takes pointers to non-const, which data() of a
  // non-const string gives.
  for (size_t i = 0; i < environment.size(); ++i) envp.push_back(environment[i].data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = options.argv;
  for (size_t i = 0; i < arguments.size(); ++i) argv.push_back(arguments[i].data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  check(pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
  check(pipe2(errPipe, O_CLOEXEC) == 0, "pipe");
  std::optional<Terminal> outTerminal, errTerminal;
  if (options.stdoutTo == StdoutTo::kTerminal) outTerminal.emplace();
  if (options.stderrToTerminal) errTerminal.emplace();

  const pid_t pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    int out = outPipe[1];
    if (outTerminal) {
      out = open(outTerminal->followerName.c_str(), O_RDWR | O_NOCTTY);
    } else if (options.stdoutTo == StdoutTo::kDevFull) {
      out = open("/dev/full", O_WRONLY);
    }
    const int err =
        errTerminal ? open(errTerminal->followerName.c_str(), O_RDWR | O_NOCTTY) : errPipe[1];
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
      childFail();
    }
    for (const int fd : {in, out, err}) {
      if (fd > 2) close(fd);
    }
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) childFail();
    if (options.user && *options.user != geteuid()) {
      const uid_t user = *options.user;
      if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) childFail();
    }
    execve(options.program.c_str(), argv.data(), envp.data());
    childFail();
  }
  close(outPipe[1]);
  close(errPipe[1]);

  RunResult result;
  // Pipes are read as the child writes; terminals are drained after it has
  // gone.
  pollfd fds[2] = {{outTerminal ? -1 : outPipe[0], POLLIN, 0},
                   {errTerminal ? -1 : errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (poll(fds, 2, -1) < 0) {
      check(errno == EINTR, "poll");
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd >= 0 && fds[i].revents != 0 && !readInto(fds[i].fd, *sinks[i])) fds[i].fd = -1;
    }
  }
  int status = 0;
  check(waitpid(pid, &status, 0) == pid, "waitpid");
  if (outTerminal) outTerminal->drainInto(result.out);
  if (errTerminal) errTerminal->drainInto(result.err);
  close(outPipe[0]);
  close(errPipe[0]);
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace vornel::testing
