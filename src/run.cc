#include "run.h"

#include <unistd.h>

#include <cstdlib>
#include <new>
#include <span>
#include <string>

#include "base/file_descriptor.h"
#include "base/output.h"
#include "base/process_setup.h"
#include "base/terminal_text.h"
#include "command_line.h"
#include "directory.h"
#include "repo/repository.h"
#include "table/entry_table.h"
#include "table/local_zone.h"
#include "working_directory.h"

#ifndef VORNEL_VERSION
#error "VORNEL_VERSION must come from the build"
#endif

namespace vornel {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Standard error, where command-line errors, the usage and the failures of
// standard output itself are written. On a terminal, text from the command
// line is made harmless first.
class ErrorStream {
 public:
  ErrorStream() : terminal_(::isatty(STDERR_FILENO) == 1) {}

  std::string harmless(std::string_view text) const {
    if (!terminal_) return std::string(text);
    std::string shown;
    appendForTerminal(shown, text);
    return shown;
  }
  void write(std::string_view text) const { static_cast<void>(writeAll(STDERR_FILENO, text)); }
  void report(const Error& error) const { write(renderError(error, terminal_) + "\n"); }

 private:
  bool terminal_;
};

// Reports a failed step where the user reads the listing, or on standard
// error when standard output itself is what failed, then or before.
int fail(const Output& out, const ErrorStream& err, const Error& error) {
  if (error.writeFailure) {
    err.report(error);
  } else if (Status written = out.write(renderError(error, out.terminal()) + "\n"); !written.ok()) {
    err.report(written.error());
  }
  return kExitFailure;
}

int listOrAnswer(int argc, const char* const* argv, const ErrorStream& err) {
  // A process may be started without even a program name.
  const std::string programName = err.harmless(argc > 0 ? argv[0] : "vornel");
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const CommandLine commandLine = parseCommandLine(arguments);
  const Output out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);

  switch (commandLine.action) {
    case CommandLine::Action::kFail:
      err.write(err.harmless(commandLine.failure) + "\n" + usageText(programName));
      return kExitUsage;
    case CommandLine::Action::kShowHelp: err.write(usageText(programName)); return 0;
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
    Result<std::string> working = workingDirectory();
    if (!working.ok()) {
      return fail(out, err, withLead("Error getting current directory:", working.error()));
    }
    dir = std::move(working.value());
  }

  Result<FileDescriptor> f = openDirectory(dir);
  if (!f.ok()) return fail(out, err, withLead("Error opening directory:", f.error()));
  Result<Listing> files = readEntries(f.value(), dir);
  if (!files.ok()) {
    return fail(out, err, withLead("Error reading directory contents:", files.error()));
  }

  LocalZone zone(std::getenv("TZ"));
  const GitStateSource gitState = [&dir](const Entry& entry) { return gitStateOf(dir, entry); };
  if (Status printed = printEntryTable(files.value().entries(), out, zone, gitState);
      !printed.ok()) {
    return fail(out, err, printed.error());
  }
  return 0;
}

}  // namespace

int run(int argc, const char* const* argv) {
  prepareProcess();
  const ErrorStream err;
  try {
    return listOrAnswer(argc, argv, err);
  } catch (const std::bad_alloc&) {
    // Whatever rows were written stay; the message needs no memory.
    err.write("vornel: cannot allocate memory\n");
    return kExitFailure;
  }
}

}  // namespace vornel
