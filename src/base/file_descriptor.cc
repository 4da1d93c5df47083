#include "base/file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vornel {

void FileDescriptor::reset() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

Result<FileDescriptor> openPath(const std::string& path, int flags, std::string_view step) {
  const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), flags | O_CLOEXEC); });
  if (fd < 0) return pathError(step, path, errno);
  return FileDescriptor(fd);
}

Result<Pipe, int> makePipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
  return Pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

int writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written =
        retryOnInterrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    // A descriptor shared with a process that made it non-blocking: wait
    // for room rather than call a full pipe a failure.
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    pollfd room{fd, POLLOUT, 0};
    if (retryOnInterrupt([&] { return ::poll(&room, 1, -1); }) < 0) return errno;
  }
  return 0;
}

}  // namespace vornel
