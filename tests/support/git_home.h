#pragma once

#include <optional>
#include <string>

#include "support/fixture.h"

namespace vornel::testing {

// While it lives, the git that tests run reads no configuration of the
// machine's or the user's: HOME is an empty directory of its own, and the
// system-wide file is passed over.
class PrivateGitHome {
 public:
  PrivateGitHome();
  ~PrivateGitHome();
  PrivateGitHome(const PrivateGitHome&) = delete;
  PrivateGitHome& operator=(const PrivateGitHome&) = delete;

  const TempDir& home() const { return home_; }

 private:
  TempDir home_;
  std::optional<std::string> savedHome_;
};

// Whether the git on PATH is version major.minor or later.
bool gitIsAtLeast(int major, int minor);

}  // namespace vornel::testing
