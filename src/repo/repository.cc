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
  // Clean already, and never "/": a name has no slash, and "." and ".." are
  // not listed.
  const std::string gitPath = repository + "/.git";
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
  constexpr std::string_view kEnterLead = "Error changing to git repository directory:";
  Result<FileDescriptor> directory = openPath(path, O_PATH | O_DIRECTORY, "chdir");
  if (!directory.ok()) return withLead(kEnterLead, directory.error());
  struct stat status;
  if (retryOnInterrupt([&] { return ::fstatat(directory.value().get(), ".", &status, 0); }) != 0) {
    return withLead(kEnterLead, pathError("chdir", path, errno));
  }
  Result<std::string> program = findGit(git.path(), directory.value());
  if (!program.ok()) return withLead(kRunLead, program.error());
  if (git.failure()) return withLead(kRunLead, *git.failure());
  Result<std::string> state = runGitStatus(program.value(), directory.value(), git.environment());
  if (!state.ok()) return withLead(kRunLead, state.error());
  return state;
}

}  // namespace vornel
