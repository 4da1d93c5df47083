#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vornel::testing {

// Where the child's standard output goes.
enum class StdoutTo { kPipe, kTerminal, kDevFull };

struct RunOptions {
  std::string program;            // file to execute
  std::vector<std::string> argv;  // argv[0] included
  std::string cwd;                // empty: the test's own
  // Changes to the inherited environment; nullopt removes the variable.
  // Dates are in UTC unless a test says otherwise.
  std::map<std::string, std::optional<std::string>> env{{"TZ", "UTC"}};
  // Entries put after the rest exactly as they are: a second copy of a
  // name, or one without "=", which execve takes though no shell makes it.
  std::vector<std::string> rawEnv;
  StdoutTo stdoutTo = StdoutTo::kPipe;
  bool stderrToTerminal = false;  // standard error on a terminal of its own
  // Run as this user and group, with no others. Only root can switch; a
  // suite run by anyone else runs as itself, which is then unprivileged.
  std::optional<uid_t> user;
};

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
};

// The user permission cases run as: root passes every permission check, so
// under root they run as nobody; anyone else runs them as themselves. A
// fixture denies a permission to its owner too, so it holds for both.
uid_t unprivilegedUser();

// Runs a program to its end and collects everything it wrote.
RunResult runProgram(const RunOptions& options);

}  // namespace vornel::testing
