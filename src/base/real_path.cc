/*
 * Finds absolute paths through realpath, getcwd and the /proc link of an open descriptor.
 * realPathOf prefers the link and falls back on resolvedPath, whose bare error number it turns
 * into a path error.
 */
#include "base/real_path.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

namespace vornel {

Result<std::string, int> resolvedPath(const std::string& path) {
  // With a null buffer realpath allocates the result itself, which must be released with free.
  const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr),
                                                          &::free);
  if (!resolved) return errno;
  return std::string(resolved.get());
}

Result<std::string> currentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno == ERANGE) {
      buffer.resize(buffer.size() * 2);
    } else if (errno != EINTR) {
      return syscallError("getwd", errno);
    }
  }
}

Result<std::string> realPathOf(const FileDescriptor& fd, const std::string& path) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd.get());
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t length =
        retryOnInterrupt([&] { return ::readlink(link.c_str(), buffer.data(), buffer.size()); });
    if (length < 0) break;
    // readlink cuts a long target without an error, so a full buffer may hold only part of it:
    // 4096 bytes in a 4096-byte buffer mean another try with 8192.
    if (static_cast<size_t>(length) < buffer.size()) {
      // A directory outside this process's root has no name it could use.
      if (length == 0 || buffer[0] != '/') break;
      return std::string(buffer.data(), static_cast<size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
  Result<std::string, int> resolved = resolvedPath(path);
  if (!resolved.ok()) return pathError("realpath", path, resolved.error());
  return std::move(resolved.value());
}

}  // namespace vornel
