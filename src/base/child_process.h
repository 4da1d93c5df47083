#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/orphan_guard.h"

namespace vornel {

// How a child process ended.
struct ChildEnd {
  bool signaled = false;  // ended by a signal rather than by exiting
  int code = 0;           // the exit code, or the number of that signal
  bool coreDumped = false;
};

// The step of running a child that failed, and the system's error number;
// the caller words it, since only the caller knows what the child was for.
struct ChildFailure {
  enum class Step {
    kOpenNullDevice,  // opening /dev/null for its standard input
    kPipe,
    kStart,  // creating the process or executing the program
    kPoll,
    kRead,
    kIoctl,
    kWait,
  };
  Step step;
  int code;
};

// Receives the child's standard output, chunk by chunk, as it arrives.
using OutputSink = std::function<void(std::string_view)>;

// One child to start: what to run, with what, and where.
struct ChildRequest {
  const char* program;              // the path of the program
  const char* const* arguments;     // argv, argv[0] included, ending in a null pointer
  const char* const* environment;   // NAME=VALUE entries, ending in a null pointer
  const FileDescriptor* directory;  // the directory it starts in
};

// What starting children takes that does not change from one to the next,
// made once for all of them: standard input, and the room the child starts
// in. A child is started the way vfork starts one, sharing this process's
// memory until it has executed its program (no copy of the address space is
// made), with only the signals this process changed at start set back.
class ChildLauncher {
 public:
  ChildLauncher() noexcept;
  ChildLauncher(const ChildLauncher&) = delete;
  ChildLauncher& operator=(const ChildLauncher&) = delete;
  ~ChildLauncher() noexcept;

  // Runs request.program with its arguments and environment, in its
  // directory, with standard input the null device, standard output
  // handed to `onOutput` and standard error read and dropped, and waits for
  // it. The child starts with the default disposition of every signal this
  // process changed at start (see process_setup.h), with the signal mask
  // this process had before, and with no descriptor but those three: every
  // other one is close-on-exec, vornel's own from their opening, those it
  // inherited from its start (process_setup.h too).
  //
  // Reading stops once the child itself has ended: what it wrote before is
  // all taken, but a process it left behind holding its output open is not
  // waited for. The child is reaped on every path, also when `onOutput`
  // throws; an output that could not be read whole is an error, because
  // anything made of it would be a guess.
  Result<ChildEnd, ChildFailure> run(const ChildRequest& request, const OutputSink& onOutput) const;

 private:
  FileDescriptor nullDevice_;
  // Started with the first child; a run's children are its business alone.
  mutable OrphanGuard guard_;
  int nullDeviceError_ = 0;
  // The child's stack, below a guard page.
  void* shared_ = nullptr;
  size_t sharedSize_;
  int sharedError_ = 0;
};

}  // namespace vornel
