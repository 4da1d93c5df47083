#pragma once

#include <cerrno>
#include <string_view>
#include <utility>

namespace vornel {

// Repeats a system call for as long as a signal interrupts it. Not for close,
// whose descriptor is gone after EINTR on Linux.
template <class Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// Owns one open file descriptor; -1 means none.
class FileDescriptor {
 public:
  FileDescriptor() noexcept = default;
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() noexcept { reset(); }

  int get() const noexcept { return fd_; }
  bool valid() const noexcept { return fd_ >= 0; }
  // Closes the descriptor now; the outcome is not examined.
  void reset() noexcept;

 private:
  int fd_ = -1;
};

// Writes all of bytes, resuming after short writes and interruptions.
// Returns 0, or the error number of the write that failed.
int writeAll(int fd, std::string_view bytes) noexcept;

}  // namespace vornel
