#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace vornel {

// What every git query takes from this process's environment, worked out
// once where the run starts: PATH, to find git by, and the environment git
// runs in (git_environment.h), kept ready to hand to exec.
class GitContext {
 public:
  // path: the value of PATH, nullptr when unset. inherited: this process's
  // environment entries.
  GitContext(const char* path, const std::vector<std::string>& inherited);
  // The entries are pointed into: neither copied nor moved.
  GitContext(const GitContext&) = delete;
  GitContext& operator=(const GitContext&) = delete;

  const char* path() const noexcept { return path_; }
  // Why no git can be run with this environment, reported by the first
  // repository as if git could not be run there.
  const std::optional<Error>& failure() const noexcept { return failure_; }
  // NAME=VALUE entries ending in a null pointer; empty on failure.
  const char* const* environment() const noexcept { return pointers_.data(); }

 private:
  const char* path_;
  std::optional<Error> failure_;
  std::vector<std::string> entries_;
  std::vector<const char*> pointers_;
};

}  // namespace vornel
