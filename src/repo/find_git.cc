/*
 * Walks the PATH elements in order and settles on the first whose git is an executable regular
 * file, giving its cleaned and real paths or the reason there is none to run. The first hit ends
 * the search even when it is refused or cannot be resolved, so a later element is not tried in its
 * place.
 */
#include "repo/find_git.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "base/real_path.h"
#include "repo/path_clean.h"
#include "repo/path_list.h"

namespace vornel {
namespace {

// Links are followed, so a link to a regular file counts. AT_EACCESS tests the effective user and
// group, and an absolute candidate ignores `from`.
bool isExecutableFile(const FileDescriptor& from, const std::string& candidate) {
  struct stat status;
  if (retryOnInterrupt([&] { return ::fstatat(from.get(), candidate.c_str(), &status, 0); }) != 0) {
    return false;
  }
  return S_ISREG(status.st_mode) &&
         retryOnInterrupt(
             [&] { return ::faccessat(from.get(), candidate.c_str(), X_OK, AT_EACCESS); }) == 0;
}

}  // namespace

Result<FoundGit, GitSearchFailure> findGit(const char* path, const FileDescriptor& from) {
  using Reason = GitSearchFailure::Reason;
  PathList elements(path == nullptr ? "" : path, ":");
  std::string_view element;
  char separator = '\0';
  while (elements.next(element, separator)) {
    if (element.empty()) element = ".";
    std::string candidate = cleanPath(std::string(element) + "/git");
    if (!isExecutableFile(from, candidate)) continue;
    if (candidate[0] != '/') return GitSearchFailure{Reason::kRelative, std::move(candidate)};
    Result<std::string, int> resolved = resolvedPath(candidate);
    // Gone or changed since it was examined.
    if (!resolved.ok()) {
      return GitSearchFailure{Reason::kUnresolved, std::move(candidate), resolved.error()};
    }
    return FoundGit{std::move(candidate), std::move(resolved.value())};
  }
  return GitSearchFailure{Reason::kNotFound, ""};
}

}  // namespace vornel
