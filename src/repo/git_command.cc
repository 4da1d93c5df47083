/*
 * Runs git status in one repository and gives its state or a worded error. A run passes through
 * four gates in order: finding git, the context's own failure, the driver settings, and the status
 * run itself; the first that fails ends it. The queries for the settings use the program found at
 * the start, as the status does, so one search serves them all. Child output arrives in chunks,
 * collected into a string for a query and fed to a summary for the status.
 */
#include "repo/git_command.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/child_process.h"
#include "repo/driver_settings.h"
#include "repo/find_git.h"
#include "repo/repository_environment.h"
#include "repo/status_summary.h"

namespace vornel {
namespace {

Error searchFailureText(const GitSearchFailure& failure) {
  switch (failure.reason) {
    case GitSearchFailure::Reason::kNotFound:
      return plainError("exec: \"git\": executable file not found in $PATH");
    case GitSearchFailure::Reason::kRelative:
      return plainError("exec: \"git\": cannot run executable found relative to current directory");
    case GitSearchFailure::Reason::kUnresolved: break;
  }
  // As if it could not be started.
  return pathError("fork/exec", failure.path, failure.code);
}

// Only kStart names the program, by its path as found, though the real path is what gets run.
Error childFailureText(const ChildFailure& failure, const FoundGit& program) {
  using Step = ChildFailure::Step;
  switch (failure.step) {
    case Step::kOpenNullDevice: return pathError("open", "/dev/null", failure.code);
    case Step::kPipe: return syscallError("pipe", failure.code);
    case Step::kStart: return pathError("fork/exec", program.path, failure.code);
    case Step::kPoll: return syscallError("poll", failure.code);
    case Step::kRead: return syscallError("read", failure.code);
    case Step::kIoctl: return syscallError("ioctl", failure.code);
    case Step::kWait: break;
  }
  return syscallError("wait", failure.code);
}

// Why git did not run to a clean end, or nothing.
std::optional<Error> failureOf(const Result<ChildEnd, ChildFailure>& end, const FoundGit& program) {
  if (!end.ok()) return childFailureText(end.error(), program);
  const ChildEnd& ending = end.value();
  // ending.code is the signal's number here and the exit status otherwise, so this test has to
  // come before the one for zero.
  if (ending.signaled) {
    return plainError("signal: " + signalText(ending.code) +
                      (ending.coreDumped ? " (core dumped)" : ""));
  }
  if (ending.code != 0) return plainError("exit status " + std::to_string(ending.code));
  return std::nullopt;
}

}  // namespace

Result<GitState> runGitStatus(const GitContext& git, const FileDescriptor& in) {
  const Result<FoundGit, GitSearchFailure> found = git.git(in);
  if (!found.ok()) return searchFailureText(found.error());
  // Must stand before the first run: on this failure environment() holds nothing but the null
  // pointer. A missing git is reported ahead of it.
  if (git.failure()) return *git.failure();
  const FoundGit& program = found.value();

  // What git is asked about the repository before its status, in the same
  // environment.
  const GitQuery query = [&](const FileDescriptor& where,
                             const char* const* arguments) -> Result<std::string> {
    // {"config", "--list", nullptr} becomes {"git", "config", "--list", nullptr}; the strings are
    // borrowed, not copied.
    std::vector<const char*> argv{"git"};
    for (; *arguments != nullptr; ++arguments) argv.push_back(*arguments);
    argv.push_back(nullptr);
    std::string output;
    const Result<ChildEnd, ChildFailure> end =
        git.launcher().run({program.realPath.c_str(), argv.data(), git.environment(), &where},
                           [&](std::string_view chunk) { output.append(chunk); });
    if (std::optional<Error> failure = failureOf(end, program)) return std::move(*failure);
    return output;
  };
  const Result<std::vector<DriverSetting>> settings = driverSettingsFor(in, query);
  if (!settings.ok()) return settings.error();
  // Declared outside the condition so that it outlives the run below, which is handed what
  // own->get() gives.
  std::optional<RepositoryEnvironment> own;
  if (!settings.value().empty()) own.emplace(git.environment(), settings.value());

  static constexpr std::array<const char*, 4> kArguments{"git", "status", "--porcelain", nullptr};
  StatusSummary summary;
  const Result<ChildEnd, ChildFailure> end = git.launcher().run(
      {program.realPath.c_str(), kArguments.data(), own ? own->get() : git.environment(), &in},
      [&](std::string_view chunk) { summary.feed(chunk); });
  // Checked before the state is read: output cut short by a signal or an error exit may have
  // reached the summary already.
  if (std::optional<Error> failure = failureOf(end, program)) return std::move(*failure);
  return summary.state();
}

}  // namespace vornel
