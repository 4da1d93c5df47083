#include "repo/find_git.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "repo/path_clean.h"

namespace vornel {
namespace {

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
  const std::string_view list = path == nullptr ? "" : path;
  size_t at = 0;
  while (!list.empty() && at <= list.size()) {
    const size_t end = std::min(list.find(':', at), list.size());
    std::string_view element = list.substr(at, end - at);
    at = end + 1;
    if (element.empty()) element = ".";
    std::string candidate = cleanPath(std::string(element) + "/git");
    if (!isExecutableFile(from, candidate)) continue;
    if (candidate[0] != '/') return GitSearchFailure{Reason::kRelative, std::move(candidate)};
    const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(candidate.c_str(), nullptr),
                                                            &::free);
    if (!resolved) {
      // Gone or changed since it was examined.
      const int code = errno;
      return GitSearchFailure{Reason::kUnresolved, std::move(candidate), code};
    }
    return FoundGit{std::move(candidate), std::string(resolved.get())};
  }
  return GitSearchFailure{Reason::kNotFound, ""};
}

}  // namespace vornel
