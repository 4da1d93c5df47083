#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/child_process.h"
#include "base/error.h"
#include "base/file_descriptor.h"
#include "repo/find_git.h"

namespace vornel {

// What every git query of one listing takes from this process, worked out
// once where the run starts: PATH, to find git by, the environment git runs
// in (git_environment.h), kept ready to hand to exec, and what starting a
// child takes. git itself is searched for again for every repository, as
// a shell that remembers its last hit does (find_git.h): an upgrade or a
// switched link during a listing is run as it now is.
class GitContext {
 public:
  // path: the value of PATH, nullptr when unset. inherited: this process's
  // environment entries. listed: the listed directory, open, and the path
  // it was opened by. workingDirectory: asked at most once, while this is
  // made, when a variable holds a relative path.
  GitContext(const char* path, const std::vector<std::string>& inherited,
             const FileDescriptor& listed, const std::string& listedPath,
             const std::function<Result<std::string>()>& workingDirectory);
  // The entries are pointed into: neither copied nor moved.
  GitContext(const GitContext&) = delete;
  GitContext& operator=(const GitContext&) = delete;

  // The git to run from the repository `in`, as PATH now leads to it,
  // searched for as a shell that remembers its last hit searches.
  Result<FoundGit, GitSearchFailure> git(const FileDescriptor& in) const;
  const ChildLauncher& launcher() const noexcept { return launcher_; }
  // Why no git can be run with this environment, reported by the first
  // repository as if git could not be run there.
  const std::optional<Error>& failure() const noexcept { return failure_; }
  // NAME=VALUE entries ending in a null pointer; empty on failure.
  const char* const* environment() const noexcept { return pointers_.data(); }

 private:
  const char* path_;
  // Where the search for git ended last; a cache, not state of the listing.
  mutable GitSearchMemo memo_;
  ChildLauncher launcher_;
  std::optional<Error> failure_;
  std::vector<std::string> entries_;
  std::vector<const char*> pointers_;
};

}  // namespace vornel
