#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/error.h"
#include "base/system_call.h"

namespace vornel {

// Owns one open file descriptor; -1 means none, as in a moved-from one.
class FileDescriptor {
 public:
  FileDescriptor() noexcept = default;
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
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

// Opens path with flags and O_CLOEXEC; a failure is "<step> <path>:
// <reason>", the step named as the caller's user knows it.
Result<FileDescriptor> openPath(const std::string& path, int flags, std::string_view step = "open");

struct Pipe {
  FileDescriptor read;
  FileDescriptor write;
};
// A pipe whose two ends are closed on exec, or the error number of the
// failed call.
Result<Pipe, int> makePipe();

// Writes all of bytes, resuming after short writes and interruptions, and
// waiting for room when the descriptor was set not to block. Returns 0, or
// the error number of the write that failed.
int writeAll(int fd, std::string_view bytes) noexcept;

}  // namespace vornel
