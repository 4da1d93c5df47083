#include "support/git_home.h"

#include <cstdlib>

namespace vornel::testing {

PrivateGitHome::PrivateGitHome() {
  if (const char* home = std::getenv("HOME")) savedHome_ = home;
  setenv("HOME", home_.path().c_str(), 1);
  setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
}

PrivateGitHome::~PrivateGitHome() {
  if (savedHome_) {
    setenv("HOME", savedHome_->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  unsetenv("GIT_CONFIG_NOSYSTEM");
}

}  // namespace vornel::testing
