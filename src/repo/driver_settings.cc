#include "repo/driver_settings.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "repo/config_listing.h"
#include "repo/repository_files.h"

namespace vornel {
namespace {

// A query whose output is not what that git command prints.
Error unreadable(std::string_view what) {
  return plainError("cannot read the output of git " + std::string(what));
}

// The gitlinks of the index, from git, for an index not read here:
// "MODE OBJECT STAGE<TAB>PATH", each ending in a NUL.
Result<std::vector<std::string>> gitlinksFromGit(const FileDescriptor& workTree,
                                                 const GitQuery& query) {
  static constexpr std::array<const char*, 5> kArguments{"ls-files", "--stage", "-z", "--full-name",
                                                         nullptr};
  Result<std::string> output = query(workTree, kArguments.data());
  if (!output.ok()) return output.error();
  std::vector<std::string> gitlinks;
  std::string_view rest = output.value();
  while (!rest.empty()) {
    const size_t end = rest.find('\0');
    const size_t tab = rest.find('\t');
    if (end == std::string_view::npos || tab > end) return unreadable("ls-files");
    if (rest.substr(0, 7) == "160000 ") gitlinks.emplace_back(rest.substr(tab + 1, end - tab - 1));
    rest.remove_prefix(end + 1);
  }
  return gitlinks;
}

// The top of the work tree, from git, for a config that moves it.
Result<FileDescriptor> workTreeFromGit(const FileDescriptor& in, const GitQuery& query) {
  static constexpr std::array<const char*, 3> kArguments{"rev-parse", "--show-toplevel", nullptr};
  Result<std::string> output = query(in, kArguments.data());
  if (!output.ok()) return output.error();
  std::string& path = output.value();
  if (path.empty() || path.back() != '\n' || path.front() != '/') return unreadable("rev-parse");
  path.pop_back();
  const int fd = retryOnInterrupt(
      [&] { return ::openat(AT_FDCWD, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return pathError("chdir", path, errno);
  return FileDescriptor(fd);
}

class Walk {
 public:
  explicit Walk(const GitQuery& query) : query_(query) {}

  // The repository whose work tree is `start`, and every one below it that
  // git status would enter; a list of those still to see rather than a
  // recursion, however deep they nest.
  Status walk(const FileDescriptor& start) {
    std::vector<FileDescriptor> pending;
    Status visited = visit(start, pending);
    // The top is known by its number only once something could lead back.
    if (visited.ok() && !pending.empty()) {
      const Result<bool> first = firstSight(start);
      if (!first.ok()) visited = first.error();
    }
    while (visited.ok() && !pending.empty()) {
      const FileDescriptor next(std::move(pending.back()));
      pending.pop_back();
      visited = visit(next, pending);
    }
    return visited;
  }

  std::vector<DriverSetting> settings() const {
    std::vector<DriverSetting> settings;
    settings.reserve(keys_.size());
    for (const std::string& key : keys_) {
      const auto user = userValues_.find(key);
      if (user != userValues_.end()) {
        settings.push_back({key, user->second});
      } else {
        settings.push_back({key, std::string(neutralValueOf(key))});
      }
    }
    return settings;
  }

 private:
  // Notes the directory as seen: true the first time. A link in a work
  // tree can lead back up, and each directory is looked into once.
  Result<bool> firstSight(const FileDescriptor& directory) {
    struct stat status;
    if (retryOnInterrupt([&] { return ::fstat(directory.get(), &status); }) != 0) {
      return syscallError("fstat", errno);
    }
    return seen_.insert({status.st_dev, status.st_ino}).second;
  }

  // One repository's drivers, and the work trees its gitlinks lead to.
  Status visit(const FileDescriptor& in, std::vector<FileDescriptor>& pending) {
    struct stat status;
    RepositoryFiles files = readRepositoryFiles(in);
    bool movesWorkTree = false;
    if (files.mayNameCommands || files.mayMoveWorkTree) {
      static constexpr std::array<const char*, 5> kArguments{"config", "--list", "--show-scope",
                                                             "-z", nullptr};
      const Result<std::string> output = query_(in, kArguments.data());
      if (!output.ok()) return output.error();
      std::optional<ConfigListing> listing = readConfigListing(output.value());
      if (!listing) return unreadable("config");
      movesWorkTree = listing->movesWorkTree;
      take(std::move(*listing));
    }
    if (!files.gitlinks) {
      Result<std::vector<std::string>> fromGit = gitlinksFromGit(in, query_);
      if (!fromGit.ok()) return fromGit.error();
      files.gitlinks = std::move(fromGit.value());
    }
    if (files.gitlinks->empty()) return {};
    std::optional<FileDescriptor> moved;
    if (movesWorkTree) {
      Result<FileDescriptor> top = workTreeFromGit(in, query_);
      if (!top.ok()) return top.error();
      moved.emplace(std::move(top.value()));
    }
    const FileDescriptor& top = moved ? *moved : in;
    for (const std::string& path : *files.gitlinks) {
      // git enters a gitlink's directory as chdir would, links followed,
      // when it holds a ".git"; one that is not checked out is passed over.
      const int fd = retryOnInterrupt(
          [&] { return ::openat(top.get(), path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
      if (fd < 0) continue;
      FileDescriptor nested(fd);
      if (retryOnInterrupt([&] { return ::fstatat(nested.get(), ".git", &status, 0); }) != 0 &&
          errno == ENOENT) {
        continue;
      }
      const Result<bool> first = firstSight(nested);
      if (!first.ok()) return first.error();
      if (first.value()) pending.push_back(std::move(nested));
    }
    return {};
  }

  // The first listing to name a user's value for a key keeps it.
  void take(ConfigListing listing) {
    for (std::string& key : listing.repositoryKeys) {
      if (known_.insert(key).second) keys_.push_back(std::move(key));
    }
    userValues_.merge(listing.userValues);
  }

  const GitQuery& query_;
  std::set<std::pair<dev_t, ino_t>> seen_;
  std::vector<std::string> keys_;
  std::set<std::string> known_;
  std::map<std::string, std::optional<std::string>> userValues_;
};

}  // namespace

Result<std::vector<DriverSetting>> driverSettingsFor(const FileDescriptor& workTree,
                                                     const GitQuery& query) {
  Walk walk(query);
  const Status visited = walk.walk(workTree);
  if (!visited.ok()) return visited.error();
  return walk.settings();
}

}  // namespace vornel
