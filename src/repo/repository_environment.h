#pragma once

#include <string>
#include <vector>

#include "repo/driver_settings.h"

namespace vornel {

// The environment of one repository's git: the listing's, with that
// repository's own settings after every other command-scope setting in
// GIT_CONFIG_PARAMETERS, which git reads last and hands to the gits it
// starts in the repositories it enters.
class RepositoryEnvironment {
 public:
  // listing: NAME=VALUE entries ending in a null pointer, one of them
  // GIT_CONFIG_PARAMETERS; pointed into, not copied.
  RepositoryEnvironment(const char* const* listing, const std::vector<DriverSetting>& settings);
  RepositoryEnvironment(const RepositoryEnvironment&) = delete;
  RepositoryEnvironment& operator=(const RepositoryEnvironment&) = delete;

  const char* const* get() const noexcept { return pointers_.data(); }

 private:
  std::string parameters_;
  std::vector<const char*> pointers_;
};

}  // namespace vornel
