#include "support/git_home.h"

#include <cstdlib>
#include <string>

#include "support/run_program.h"

namespace vornel::testing {

PrivateGitHome::PrivateGitHome() {
  if (const char* saved = std::getenv("HOME")) savedHome_ = saved;
  setenv("HOME", home_.path().c_str(), 1);
  setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
}

PrivateGitHome::~PrivateGitHome() {
  // A HOME that was unset is unset again, not left empty.
  if (savedHome_) {
    setenv("HOME", savedHome_->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  unsetenv("GIT_CONFIG_NOSYSTEM");
}

bool gitIsAtLeast(int major, int minor) {
  RunOptions options;
  options.program = "/bin/sh";
  options.argv = {"sh", "-c", "git --version"};
  const std::string out = runProgram(options).out;
  const std::string prefix = "git version ";
  if (out.compare(0, prefix.size(), prefix) != 0) return false;
  char* end = nullptr;
  const long foundMajor = std::strtol(out.c_str() + prefix.size(), &end, 10);
  if (*end != '.') return false;
  const long foundMinor = std::strtol(end + 1, &end, 10);
  return foundMajor > major || (foundMajor == major && foundMinor >= minor);
}

}  // namespace vornel::testing
