#include "repo/repository.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string_view>

#include "repo/git_command.h"
#include "repo/path_clean.h"

namespace vornel {
namespace {

constexpr std::string_view kEnterLead = "Error changing to git repository directory:";
constexpr std::string_view kRunLead = "Error running `git status` command:";

// The repository's name in messages: dir and its name, joined and cleaned.
std::string shownPath(const std::string& dir, const std::string& name) {
  return cleanPath(dir + "/" + name);
}

// Runs git in the repository `name` of listed.
Result<GitState> getGitState(const FileDescriptor& listed, const std::string& dir,
                             const std::string& name, const GitContext& git) {
  // The directory is held open and handed to git's process to enter, so git
  // runs exactly where this check looked. Opening it this way needs no read
  // permission; looking up "." in it needs the search permission that
  // entering it does.
  const int fd = retryOnInterrupt([&] {
    return ::openat(listed.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  });
  // errno is taken before the name is made.
  const auto cannotEnter = [&](int code) {
    return withLead(kEnterLead, pathError("chdir", shownPath(dir, name), code));
  };
  if (fd < 0) return cannotEnter(errno);
  const FileDescriptor directory(fd);
  struct stat status;
  if (retryOnInterrupt([&] { return ::fstatat(directory.get(), ".", &status, 0); }) != 0) {
    return cannotEnter(errno);
  }
  Result<GitState> state = runGitStatus(git, directory);
  if (!state.ok()) return withLead(kRunLead, state.error());
  return state;
}

}  // namespace

Result<GitState> gitStateOf(const FileDescriptor& listed, const std::string& dir,
                            const Entry& entry, const GitContext& git) {
  if (!S_ISDIR(entry.mode)) return GitState::kNone;
  const std::string name(entry.name);
  const std::string gitPath = name + "/.git";
  struct stat status;
  // Anything but plain absence counts: a ".git" file, a ".git" we may not
  // examine, a link to a directory. A dangling link is absent.
  if (retryOnInterrupt([&] { return ::fstatat(listed.get(), gitPath.c_str(), &status, 0); }) != 0 &&
      errno == ENOENT) {
    return GitState::kNone;
  }
  return getGitState(listed, dir, name, git);
}

}  // namespace vornel
