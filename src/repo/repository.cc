#include "repo/repository.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string_view>

#include "base/file_descriptor.h"
#include "repo/find_git.h"
#include "repo/git_command.h"
#include "repo/path_clean.h"

namespace vornel {
namespace {

constexpr std::string_view kRunLead = "Error running `git status` command:";

}  // namespace

Result<std::string> gitStateCell(const std::string& dir, const Entry& entry,
                                 const GitContext& git) {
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
  return getGitState(repository, git);
}

Result<std::string> getGitState(const std::string& path, const GitContext& git) {
  // The directory is held open and handed to git's process to enter, so git
  // runs exactly where this check looked. Looking up "." in it needs the
  // same search permission that entering it does.
  Result<FileDescriptor> directory = openPath(path, O_PATH | O_DIRECTORY);
  int failure = directory.ok() ? 0 : directory.error().code;
  struct stat status;
  if (failure == 0 &&
      retryOnInterrupt([&] { return ::fstatat(directory.value().get(), ".", &status, 0); }) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    return withLead("Error changing to git repository directory:",
                    pathError("chdir", path, failure));
  }
  Result<std::string> program = findGit(git.path, directory.value());
  if (!program.ok()) return withLead(kRunLead, program.error());
  if (!git.environment.ok()) return withLead(kRunLead, git.environment.error());
  Result<std::string> state =
      runGitStatus(program.value(), directory.value(), git.environment.value());
  if (!state.ok()) return withLead(kRunLead, state.error());
  return state;
}

}  // namespace vornel
