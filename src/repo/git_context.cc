#include "repo/git_context.h"

#include <string_view>

#include "base/real_path.h"
#include "repo/git_environment.h"

namespace vornel {
namespace {

// Whether every element of PATH names the same directory from wherever it
// is read: none empty (the current directory), none relative.
bool everyElementIsAbsolute(const char* path) {
  if (path == nullptr) return true;
  const std::string_view list(path);
  size_t at = 0;
  for (;;) {
    if (at >= list.size() || list[at] != '/') return list.empty();
    const size_t colon = list.find(':', at);
    if (colon == std::string_view::npos) return true;
    at = colon + 1;
  }
}

}  // namespace

GitContext::GitContext(const char* path, const std::vector<std::string>& inherited,
                       const FileDescriptor& listed, const std::string& listedPath,
                       const std::function<Result<std::string>()>& workingDirectory)
    : path_(path), pathIsAbsolute_(everyElementIsAbsolute(path)) {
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
  pointers_.reserve(entries_.size() + 1);
  for (const std::string& entry : entries_) pointers_.push_back(entry.c_str());
  pointers_.push_back(nullptr);
}

const Result<FoundGit, GitSearchFailure>& GitContext::git(const FileDescriptor& in) const {
  if (!found_ || !pathIsAbsolute_) found_ = findGit(path_, in);
  return *found_;
}

}  // namespace vornel
