/*
 * Closes each owned descriptor once and writes whole buffers, giving failures back as errno
 * values.
 */
#include "system_call.h"

#include <unistd.h>

namespace vornel {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    reset();
    // Leaves other at -1, so its destructor closes nothing and the descriptor keeps a single
    // owner.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileDescriptor::reset() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

int writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    ssize_t written = retryOnInterrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace vornel
