#include "run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
  return result;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void childFail() { _exit(127); }

}  // namespace

uid_t unprivilegedUser() { return geteuid() == 0 ? 65534 : geteuid(); }

RunOptions vornel(std::vector<std::string> arguments) {
  RunOptions options;
  options.program = VORNEL_BINARY;
  options.argv = {"vornel"};
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  return options;
}

RunResult runProgram(const RunOptions& options) {
  std::vector<std::string> environment = childEnvironment(options);
  std::vector<char*> envp, argv;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = options.argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  check(pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
  check(pipe2(errPipe, O_CLOEXEC) == 0, "pipe");
  int terminal = -1;
  int terminalFollower = -1;
  std::string terminalName;
  if (options.stdoutTo == StdoutTo::kTerminal) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    check(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0, "pty");
    terminalName = ptsname(terminal);
    // Raw mode, so the terminal does not turn "\n" into "\r\n" on the way.
    const int follower = open(terminalName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    check(follower >= 0, "open pty");
    termios settings;
    check(tcgetattr(follower, &settings) == 0, "tcgetattr");
    cfmakeraw(&settings);
    check(tcsetattr(follower, TCSANOW, &settings) == 0, "tcsetattr");
    // Held open until the child has ended: without a follower the leader
    // reports end of file, even before the child has opened its own.
    terminalFollower = follower;
  }

  const pid_t pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    int out = outPipe[1];
    if (options.stdoutTo == StdoutTo::kTerminal) {
      out = open(terminalName.c_str(), O_RDWR | O_NOCTTY);
    } else if (options.stdoutTo == StdoutTo::kDevFull) {
      out = open("/dev/full", O_WRONLY);
    }
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(errPipe[1], 2) < 0) {
      childFail();
    }
    if (in > 2) close(in);
    if (out > 2) close(out);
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
  pollfd fds[2] = {{options.stdoutTo == StdoutTo::kTerminal ? terminal : outPipe[0], POLLIN, 0},
                   {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  const auto readInto = [](int fd, std::string& sink) {
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) sink.append(buffer, static_cast<size_t>(got));
    return got > 0;
  };
  // With a terminal the loop ends with standard error; the terminal is
  // drained after the child has gone.
  while (fds[1].fd >= 0 || (terminal < 0 && fds[0].fd >= 0)) {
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
  if (terminal >= 0) {
    close(terminalFollower);
    // The leader reports EIO once no follower is left.
    while (readInto(terminal, result.out)) {
    }
  }
  close(outPipe[0]);
  close(errPipe[0]);
  if (terminal >= 0) close(terminal);
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace vornel::testing
