/*
 * Runs one status query in a repository and reduces its output to a GitState. The search for git
 * comes first, then any failure the context carries, then the child, whose output goes to the
 * summary chunk by chunk. The summary's state is used only after git exits with status 0.
 */
#include "repo/git_command.h"

#include <array>
#include <string_view>

#include "base/child_process.h"
#include "repo/find_git.h"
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

}  // namespace

Result<GitState> runGitStatus(const GitContext& git, const FileDescriptor& in) {
  const Result<FoundGit, GitSearchFailure> program = git.git(in);
  if (!program.ok()) return searchFailureText(program.error());
  // Checked after the search, so a missing git is reported ahead of an unusable environment. It
  // must precede the launch, because on failure environment() holds nothing but the closing null.
  if (git.failure()) return *git.failure();

  static constexpr std::array<const char*, 4> kArguments{"git", "status", "--porcelain", nullptr};
  StatusSummary summary;
  // The child is started by its real path but still sees "git" as argv[0]; a failed start is
  // reported with the path as found.
  Result<ChildEnd, ChildFailure> end = git.launcher().run(
      {program.value().realPath.c_str(), kArguments.data(), git.environment(), &in},
      [&](std::string_view chunk) { summary.feed(chunk); });
  if (!end.ok()) return childFailureText(end.error(), program.value());
  const ChildEnd& ending = end.value();
  // Tested before the exit status because code then holds a signal number.
  if (ending.signaled) {
    return plainError("signal: " + signalText(ending.code) +
                      (ending.coreDumped ? " (core dumped)" : ""));
  }
  if (ending.code != 0) return plainError("exit status " + std::to_string(ending.code));
  return summary.state();
}

}  // namespace vornel
