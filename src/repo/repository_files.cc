#include "repo/repository_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "repo/config_scan.h"
#include "repo/index_scan.h"

namespace vornel {
namespace {

// Far above what git writes for a repository, well within what a listing
// may hold in memory at once.
constexpr size_t kSmallFileLimit = size_t{1} << 20;
constexpr size_t kIndexLimit = size_t{1} << 28;

enum class Read { kAbsent, kRead, kUnknown };

// A regular file `name` in `directory`, read whole; kUnknown for anything
// else and for a read that fails, since git's own reading of it may not.
Read readFile(const FileDescriptor& directory, const char* name, size_t limit,
              std::string& content) {
  content.clear();
  // Looked at before it is opened: opening a device may do something.
  struct stat status;
  if (retryOnInterrupt([&] { return ::fstatat(directory.get(), name, &status, 0); }) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? Read::kAbsent : Read::kUnknown;
  }
  if (!S_ISREG(status.st_mode)) return Read::kUnknown;
  const int fd = retryOnInterrupt([&] {
    return ::openat(directory.get(), name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Read::kAbsent : Read::kUnknown;
  const FileDescriptor file(fd);
  if (retryOnInterrupt([&] { return ::fstat(file.get(), &status); }) != 0 ||
      !S_ISREG(status.st_mode) || static_cast<uintmax_t>(status.st_size) > limit) {
    return Read::kUnknown;
  }
  content.resize(static_cast<size_t>(status.st_size) + 1);
  size_t size = 0;
  for (;;) {
    const ssize_t got = retryOnInterrupt(
        [&] { return ::read(file.get(), content.data() + size, content.size() - size); });
    if (got < 0) return Read::kUnknown;
    if (got == 0) break;
    size += static_cast<size_t>(got);
    // Grown since it was measured: more than was asked for.
    if (size == content.size()) return Read::kUnknown;
  }
  content.resize(size);
  return Read::kRead;
}

// The directory a ".git" file or a "commondir" names, relative to `from`.
std::optional<FileDescriptor> openNamed(const FileDescriptor& from, const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  const int fd = retryOnInterrupt(
      [&] { return ::openat(from.get(), path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return std::nullopt;
  return FileDescriptor(fd);
}

// Where the git directory of a work tree is, as git's discovery finds it.
struct Found {
  enum class Kind {
    kDirectory,
    kNone,     // git takes no repository here, and fails
    kUnknown,  // only git can tell
  };
  Kind kind;
  std::optional<FileDescriptor> directory;
};

Found gitDirectoryOf(const FileDescriptor& workTree) {
  // git takes a work tree that is a git directory itself for a bare
  // repository; such a tree is left to git.
  struct stat status;
  if (retryOnInterrupt(
          [&] { return ::fstatat(workTree.get(), "HEAD", &status, AT_SYMLINK_NOFOLLOW); }) == 0 ||
      (errno != ENOENT && errno != ENOTDIR)) {
    return {Found::Kind::kUnknown, std::nullopt};
  }
  if (retryOnInterrupt([&] { return ::fstatat(workTree.get(), ".git", &status, 0); }) != 0) {
    return {errno == ENOENT ? Found::Kind::kNone : Found::Kind::kUnknown, std::nullopt};
  }
  if (S_ISDIR(status.st_mode)) {
    std::optional<FileDescriptor> directory = openNamed(workTree, ".git");
    return directory ? Found{Found::Kind::kDirectory, std::move(directory)}
                     : Found{Found::Kind::kUnknown, std::nullopt};
  }
  // Anything else but a file that reads "gitdir: PATH" of a directory git
  // refuses: no repository, so nothing of one is run.
  std::string content;
  if (readFile(workTree, ".git", kSmallFileLimit, content) != Read::kRead) {
    return {Found::Kind::kNone, std::nullopt};
  }
  constexpr std::string_view kLead = "gitdir: ";
  if (content.compare(0, kLead.size(), kLead) != 0) return {Found::Kind::kNone, std::nullopt};
  // Trailing white space is dropped, as git reads it.
  while (!content.empty() &&
         std::string_view(" \t\n\r").find(content.back()) != std::string_view::npos) {
    content.pop_back();
  }
  std::optional<FileDescriptor> directory = openNamed(workTree, content.substr(kLead.size()));
  return directory ? Found{Found::Kind::kDirectory, std::move(directory)}
                   : Found{Found::Kind::kNone, std::nullopt};
}

// The common directory a "commondir" names, in `common`; false where it
// could not be told. Without one, the git directory is its own.
bool commonDirectoryOf(const FileDescriptor& gitDirectory, std::optional<FileDescriptor>& common) {
  std::string content;
  switch (readFile(gitDirectory, "commondir", kSmallFileLimit, content)) {
    case Read::kAbsent: return true;
    case Read::kUnknown: return false;
    case Read::kRead: break;
  }
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
  std::optional<FileDescriptor> named = openNamed(gitDirectory, content);
  if (!named) return false;
  common.emplace(std::move(*named));
  return true;
}

// Scans one config file into `files`; false where it could not be read.
bool scanConfigFile(const FileDescriptor& directory, const char* name, RepositoryFiles& files) {
  std::string content;
  const Read read = readFile(directory, name, kSmallFileLimit, content);
  if (read == Read::kAbsent) return true;
  if (read == Read::kUnknown) return false;
  const ConfigScan scan = scanConfig(content);
  files.mayNameCommands = files.mayNameCommands || scan.mayNameCommands;
  files.mayMoveWorkTree = files.mayMoveWorkTree || scan.mayMoveWorkTree;
  return true;
}

// The gitlinks of the index and of the shared index it stands on.
std::optional<std::vector<std::string>> gitlinksOf(const FileDescriptor& gitDirectory) {
  std::string content;
  switch (readFile(gitDirectory, "index", kIndexLimit, content)) {
    case Read::kAbsent: return std::vector<std::string>{};
    case Read::kUnknown: return std::nullopt;
    case Read::kRead: break;
  }
  std::optional<IndexScan> index = scanIndex(content);
  if (!index) return std::nullopt;
  if (!index->sharedIndex.empty()) {
    if (readFile(gitDirectory, index->sharedIndex.c_str(), kIndexLimit, content) != Read::kRead) {
      return std::nullopt;
    }
    const std::optional<IndexScan> shared = scanIndex(content);
    if (!shared || !shared->sharedIndex.empty()) return std::nullopt;
    // Entries the split part deletes are kept: one more repository looked
    // at costs less than one passed over.
    index->gitlinks.insert(index->gitlinks.end(), shared->gitlinks.begin(), shared->gitlinks.end());
  }
  return std::move(index->gitlinks);
}

}  // namespace

RepositoryFiles readRepositoryFiles(const FileDescriptor& workTree) {
  RepositoryFiles files;
  const Found found = gitDirectoryOf(workTree);
  if (found.kind == Found::Kind::kNone) return {false, false, std::vector<std::string>{}};
  if (found.kind == Found::Kind::kUnknown) return files;
  const FileDescriptor& gitDirectory = *found.directory;
  files.gitlinks = gitlinksOf(gitDirectory);
  std::optional<FileDescriptor> linked;
  if (!commonDirectoryOf(gitDirectory, linked)) return files;
  const FileDescriptor& common = linked ? *linked : gitDirectory;
  files.mayNameCommands = false;
  files.mayMoveWorkTree = false;
  if (!scanConfigFile(common, "config", files) ||
      !scanConfigFile(gitDirectory, "config.worktree", files)) {
    files.mayNameCommands = true;
    files.mayMoveWorkTree = true;
  }
  return files;
}

}  // namespace vornel
