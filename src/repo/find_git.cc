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

// The search over PATH, the absolute elements before index `passOver`
// passed over; `hit` is the index of the element where it ended.
Result<FoundGit, GitSearchFailure> search(const char* path, const FileDescriptor& from,
                                          size_t passOver, size_t& hit) {
  using Reason = GitSearchFailure::Reason;
  PathList elements(path == nullptr ? "" : path, ":");
  std::string_view element;
  char separator = '\0';
  for (hit = 0; elements.next(element, separator); ++hit) {
    if (hit < passOver && isAbsolute(element)) continue;
    if (element.empty()) element = ".";
    // Joined as the kernel and a shell take it, "link/.." leading where
    // the link's target has its parent; cleaned only to be shown.
    const std::string candidate = std::string(element) + "/git";
    if (!isExecutableFile(from, candidate)) continue;
    if (!isAbsolute(candidate)) return GitSearchFailure{Reason::kRelative, cleanPath(candidate)};
    Result<std::string, int> resolved = resolvedPath(candidate);
    // Gone or changed since it was examined.
    if (!resolved.ok()) {
      return GitSearchFailure{Reason::kUnresolved, cleanPath(candidate), resolved.error()};
    }
    return FoundGit{cleanPath(candidate), std::move(resolved.value())};
  }
  return GitSearchFailure{Reason::kNotFound, ""};
}

}  // namespace

Result<FoundGit, GitSearchFailure> findGit(const char* path, const FileDescriptor& from,
                                           GitSearchMemo& memo) {
  size_t hit = 0;
  if (memo.known) {
    Result<FoundGit, GitSearchFailure> found = search(path, from, memo.hit, hit);
    // Found where it was, or refused before it: as a full search would.
    if (hit <= memo.hit &&
        (found.ok() || found.error().reason != GitSearchFailure::Reason::kNotFound)) {
      return found;
    }
  }
  Result<FoundGit, GitSearchFailure> found = search(path, from, 0, hit);
  memo.known = found.ok();
  memo.hit = hit;
  return found;
}

}  // namespace vornel
