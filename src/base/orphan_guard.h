#pragma once

#include <sys/types.h>

#include <optional>

#include "base/file_descriptor.h"

namespace vornel {

// Ends the running child's session, with everything in it, when vornel
// ends by a way no handler of its own sees (SIGKILL, a signal not passed
// on, a crash): a small process of its own waits on a pipe that only
// vornel holds open, and once the pipe reads as closed takes the session
// that runs from a page the two share, gives it half a second to end (a
// signal vornel passed on is ending it), then kills what is left. Telling
// it costs a store: it wakes only at vornel's end. Where it cannot be started (no
// memory, no process left), the child's parent-death signal, SIGTERM, still
// reaches the child itself.
class OrphanGuard {
 public:
  OrphanGuard() noexcept = default;
  // Closes the pipe and waits for the guard, which then ends at once.
  ~OrphanGuard() noexcept;
  OrphanGuard(const OrphanGuard&) = delete;
  OrphanGuard& operator=(const OrphanGuard&) = delete;

  // Starts the guard, once: before the descriptors of a child's start are
  // made, so that it holds none of them.
  void start() noexcept;
  // The session that runs now, led by `child`; 0 once it has ended.
  void watch(pid_t child) noexcept;

 private:
  std::optional<FileDescriptor> pipe_;
  volatile pid_t* session_ = nullptr;
  pid_t guard_ = 0;
  bool started_ = false;
};

}  // namespace vornel
