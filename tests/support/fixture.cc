/*
 * Builds the file trees that tests run against and undoes them afterwards. A TempDir owns a fresh
 * directory from construction to destruction, and the free functions fill it with files, links,
 * scripts, modes and times. System call failures during setup go through check, which throws with
 * the errno text, while the destructor ignores errors. Commands for shell go to runProgram, and a
 * nonzero exit throws too.
 */
#include "fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "run_program.h"

namespace vornel::testing {
namespace {

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

TempDir::TempDir(const std::string& base) {
  std::string pattern = base + "/vornel-test-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
  path_ = pattern;
  // Reachable by the unprivileged user some tests run as.
  changeMode(path_, 0755);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests take permissions away; give them back so everything can go.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator opens a directory only when incremented, so the mode is restored in time to
    // descend. chmod follows links, so a symlink is skipped to leave its target alone.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
  }
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
  check(file.good(), "write " + path);
}

void makeDirectory(const std::string& path, unsigned mode) {
  check(::mkdir(path.c_str(), mode) == 0, "mkdir " + path);
  // mkdir masks the mode with the umask: 0777 under 022 gives 0755. The chmod sets it exactly.
  changeMode(path, mode);
}

void makeSymlink(const std::string& target, const std::string& path) {
  check(::symlink(target.c_str(), path.c_str()) == 0, "symlink " + path);
}

void changeMode(const std::string& path, unsigned mode) {
  check(::chmod(path.c_str(), mode) == 0, "chmod " + path);
}

void setModified(const std::string& path, int64_t seconds) {
  const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  // Without following links, a symlink gets the time itself, not its target.
  check(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0, "utimensat " + path);
}

std::vector<std::string> directoryOrder(const std::string& path) {
  DIR* directory = ::opendir(path.c_str());
  check(directory != nullptr, "opendir " + path);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(directory);
  return names;
}

void shell(const std::string& script, const std::string& directory) {
  RunOptions options;
  options.program = "/bin/sh";
  // With -e the script stops at the first unguarded failing command, whose status becomes the exit
  // code.
  options.argv = {"sh", "-ec", script};
  options.cwd = directory;
  const RunResult result = runProgram(options);
  if (result.exitCode != 0) throw std::runtime_error("shell failed: " + script + "\n" + result.err);
}

void writeScript(const std::string& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body);
  changeMode(path, 0755);
}

int64_t utcInstant(int year, int month, int day, int hour, int minute) {
  // tm counts years from 1900 and months from 0, so March 2024 is 124 and 2. timegm reads the
  // fields as UTC, whatever TZ says.
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  return static_cast<int64_t>(timegm(&time));
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so each one closes, adds \' and
  // reopens: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace vornel::testing
