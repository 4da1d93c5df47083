#include "repo/find_git.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "base/real_path.h"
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

Result<FoundGit> findGit(const char* path, const FileDescriptor& from) {
  const std::string_view list = path == nullptr ? "" : path;
  size_t at = 0;
  while (!list.empty() && at <= list.size()) {
    const size_t end = std::min(list.find(':', at), list.size());
    std::string_view element = list.substr(at, end - at);
    at = end + 1;
    if (element.empty()) element = ".";
    const std::string candidate = cleanPath(std::string(element) + "/git");
    if (!isExecutableFile(from, candidate)) continue;
    if (candidate[0] != '/') {
      return plainError("exec: \"git\": cannot run executable found relative to current directory");
    }
    Result<std::string> resolved = realPath(candidate);
    if (!resolved.ok()) {
      // Gone or changed since it was examined: as if it could not be started.
      resolved.error().prefix = "fork/exec ";
      return resolved.error();
    }
    return FoundGit{candidate, std::move(resolved.value())};
  }
  return plainError("exec: \"git\": executable file not found in $PATH");
}

}  // namespace vornel
