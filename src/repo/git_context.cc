/*
 * Prepares once what git runs need, the environment or the reason there is none, and passes each
 * search for git on with the remembered last hit.
 */
#include "repo/git_context.h"

#include "base/real_path.h"
#include "repo/git_environment.h"

namespace vornel {

GitContext::GitContext(const char* path, const std::vector<std::string>& inherited,
                       const FileDescriptor& listed, const std::string& listedPath,
                       const std::function<Result<std::string>()>& workingDirectory)
    : path_(path) {
  Result<std::string> listedDirectory = realPathOf(listed, listedPath);
  Result<std::vector<std::string>> made =
      listedDirectory.ok()
          ? gitEnvironment(inherited, {std::move(listedDirectory.value()), workingDirectory})
          : Result<std::vector<std::string>>(std::move(listedDirectory.error()));
  if (made.ok()) {
    entries_ = std::move(made.value());
  } else {
    failure_ = std::move(made.error());
  }
  // Filled only once entries_ is final: c_str() points into its strings, and a later change there
  // could leave these pointers dangling. On failure just the null pointer goes in.
  pointers_.reserve(entries_.size() + 1);
  for (const std::string& entry : entries_) pointers_.push_back(entry.c_str());
  pointers_.push_back(nullptr);
}

Result<FoundGit, GitSearchFailure> GitContext::git(const FileDescriptor& in) const {
  return findGit(path_, in, memo_);
}

}  // namespace vornel
