#include "run.h"

#include <unistd.h>

#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "base/file_descriptor.h"
#include "base/output_stream.h"
#include "base/process_setup.h"
#include "command_line.h"
#include "list_directory.h"
#include "working_directory.h"

#ifndef VORNEL_VERSION
#error "VORNEL_VERSION must come from the build"
#endif

extern char** environ;

namespace vornel {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::string_view kOutOfMemory = "vornel: cannot allocate memory\n";

// Memory held back from the start and given up when an allocation fails, so
// that the std::bad_alloc thrown then can itself be allocated: the C++
// runtime's own reserve for that is taken before main, and where even that
// failed it would end the process through std::terminate. The exception
// carries the failure to run(), past every destructor on the way, so that a
// running git is waited for.
constexpr size_t kReserveSize = size_t{16} * 1024;
void* reserve = nullptr;

void onAllocationFailure() {
  if (reserve != nullptr) {
    std::free(reserve);
    reserve = nullptr;
    throw std::bad_alloc();
  }
  // Nothing was held back: nothing can be thrown either.
  static_cast<void>(writeAll(STDERR_FILENO, kOutOfMemory));
  ::_exit(kExitFailure);
}

// Where nothing is left to tell a failure to: a failed write to standard
// error has no other place to go.
void tell(const OutputStream& err, std::string_view text) { static_cast<void>(err.write(text)); }

// Reports a failed step where the user reads the listing, or on standard
// error when standard output itself is what failed, then or before.
int fail(const OutputStream& out, const OutputStream& err, const Error& error) {
  if (error.writeFailure) {
    tell(err, err.shown(error) + "\n");
  } else if (Status written = out.write(out.shown(error) + "\n"); !written.ok()) {
    tell(err, err.shown(written.error()) + "\n");
  }
  return kExitFailure;
}

// Parses the command line, then answers a help or version request, or
// settles the directory to list and hands it on.
int carryOutCommandLine(int argc, const char* const* argv, const OutputStream& err) {
  // A process may be started without even a program name.
  std::string programName;
  err.appendShown(programName, argc > 0 ? argv[0] : "vornel");
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const CommandLine commandLine = parseCommandLine(arguments);
  const OutputStream out(STDOUT_FILENO);

  switch (commandLine.action) {
    case CommandLine::Action::kFail: {
      std::string text;
      err.appendShown(text, commandLine.failure);
      tell(err, text + "\n" + usageText(programName));
      return kExitUsage;
    }
    case CommandLine::Action::kShowHelp: tell(err, usageText(programName)); return 0;
    case CommandLine::Action::kShowVersion:
      if (Status written = out.write("vornel version " VORNEL_VERSION "\n"); !written.ok()) {
        return fail(out, err, written.error());
      }
      return 0;
    case CommandLine::Action::kList: break;
  }

  std::string dir;
  if (commandLine.operand) {
    dir = *commandLine.operand;
  } else {
    Result<std::string> working = workingDirectory(std::getenv("PWD"));
    if (!working.ok()) {
      return fail(out, err, withLead("Error getting current directory:", working.error()));
    }
    dir = std::move(working.value());
  }

  std::vector<std::string> inherited;
  for (char** entry = environ; *entry != nullptr; ++entry) inherited.emplace_back(*entry);
  const ListingEnvironment environment{std::getenv("PATH"), std::getenv("TZ"),
                                       std::move(inherited)};
  if (Status listed = listDirectory(dir, out, environment); !listed.ok()) {
    return fail(out, err, listed.error());
  }
  return 0;
}

}  // namespace

int run(int argc, const char* const* argv) {
  reserve = std::malloc(kReserveSize);
  std::set_new_handler(onAllocationFailure);
  prepareProcess();
  const OutputStream err(STDERR_FILENO);
  try {
    return carryOutCommandLine(argc, argv, err);
  } catch (const std::bad_alloc&) {
    // Whatever rows were written stay; the message needs no memory.
    tell(err, kOutOfMemory);
    return kExitFailure;
  }
}

}  // namespace vornel
