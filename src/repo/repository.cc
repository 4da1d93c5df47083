#include "repository.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

#include "../system_call.h"
#include "git_command.h"
#include "path_clean.h"

namespace vornel {

Result<std::string> gitStateOf(const std::string& dir, const Entry& entry) {
  if (!S_ISDIR(entry.mode)) return std::string();
  std::string joined = dir;
  joined += '/';
  joined += entry.name;
  const std::string repository = cleanPath(joined);
  const std::string gitPath = cleanPath(repository + "/.git");
  struct stat status;
  // Anything but plain absence counts: a ".git" file, a ".git" we may not
  // examine, a link to a directory. A dangling link is absent.
  if (retryOnInterrupt([&] { return ::stat(gitPath.c_str(), &status); }) != 0 && errno == ENOENT) {
    return std::string();
  }
  return getGitState(repository);
}

Result<std::string> getGitState(const std::string& path) {
  // The directory is held open and handed to git's process to enter, so git
  // runs exactly where this check looked. Looking up "." in it needs the
  // same search permission that entering it does.
  FileDescriptor directory(
      retryOnInterrupt([&] { return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }));
  struct stat status;
  if (!directory.valid() ||
      retryOnInterrupt([&] { return ::fstatat(directory.get(), ".", &status, 0); }) != 0) {
    return withLead("Error changing to git repository directory:", pathError("chdir", path, errno));
  }
  Result<std::string> program = findGit(std::getenv("PATH"), directory);
  if (!program.ok()) return std::move(program.error());
  return runGitStatus(program.value(), directory);
}

}  // namespace vornel
