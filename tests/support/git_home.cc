/*
 * Gives git a private HOME and no system configuration while a PrivateGitHome lives, through
 * environment variables that runProgram passes on to children.
 */
#include "support/git_home.h"

#include <cstdio>
#include <cstdlib>

#include "support/run_program.h"

namespace vornel::testing {

PrivateGitHome::PrivateGitHome() {
  if (const char* home = std::getenv("HOME")) savedHome_ = home;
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
  int foundMajor = 0;
  int foundMinor = 0;
  // Without git the output is empty, no number is read, and the answer is false.
  if (std::sscanf(runProgram(options).out.c_str(), "git version %d.%d", &foundMajor, &foundMinor) !=
      2) {
    return false;
  }
  // Minor counts only when majors match: 3.0 satisfies 2.30.
  return foundMajor > major || (foundMajor == major && foundMinor >= minor);
}

}  // namespace vornel::testing
