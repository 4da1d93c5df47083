#include "run.h"

#include <unistd.h>

#include <span>
#include <string>

#include "command_line.h"
#include "directory.h"
#include "output.h"
#include "repo/repository.h"
#include "standard_descriptors.h"
#include "system_call.h"
#include "table/entry_table.h"
#include "terminal_text.h"
#include "working_directory.h"

#ifndef VORNEL_VERSION
#error "VORNEL_VERSION must come from the build"
#endif

namespace vornel {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Reports a failed step where the user reads the listing, or on standard
// error when standard output itself is what failed.
int fail(const Output& out, const Error& error) {
  if (!error.writeFailure) {
    Status failed = out.write(renderError(error, out.terminal()) + "\n");
    if (!failed) return kExitFailure;
    return fail(out, *failed);
  }
  writeAll(STDERR_FILENO, renderError(error, false) + "\n");
  return kExitFailure;
}

}  // namespace

int run(int argc, const char* const* argv) {
  reserveStandardDescriptors();
  // A process may be started without even a program name.
  const char* programName = argc > 0 ? argv[0] : "vornel";
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const CommandLine commandLine = parseCommandLine(arguments);
  const Output out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);

  switch (commandLine.action) {
    case CommandLine::Action::kFail:
      writeAll(STDERR_FILENO, commandLine.failure + "\n" + usageText(programName));
      return kExitUsage;
    case CommandLine::Action::kShowHelp: writeAll(STDERR_FILENO, usageText(programName)); return 0;
    case CommandLine::Action::kShowVersion:
      if (Status failed = out.write("vornel version " VORNEL_VERSION "\n"))
        return fail(out, *failed);
      return 0;
    case CommandLine::Action::kList: break;
  }

  std::string dir;
  if (commandLine.operand) {
    dir = *commandLine.operand;
  } else {
    Result<std::string> working = workingDirectory();
    if (!working.ok())
      return fail(out, withLead("Error getting current directory:", working.error()));
    dir = std::move(working.value());
  }

  Result<FileDescriptor> f = openDirectory(dir);
  if (!f.ok()) return fail(out, withLead("Error opening directory:", f.error()));
  Result<Listing> files = readEntries(f.value(), dir);
  if (!files.ok()) return fail(out, withLead("Error reading directory contents:", files.error()));

  if (Status failed = printEntryTable(dir, files.value().entries(), out, gitStateOf))
    return fail(out, *failed);
  return 0;
}

}  // namespace vornel
