#include "repo/git_command.h"

#include <array>
#include <string_view>

#include "base/child_process.h"
#include "repo/status_summary.h"

namespace vornel {

Result<std::string> runGitStatus(const FoundGit& git, const FileDescriptor& in,
                                 const char* const* environment) {
  static constexpr std::array<const char*, 4> kArguments{"git", "status", "--porcelain", nullptr};
  StatusSummary summary;
  Result<ChildEnd> end =
      runChild({git.realPath.c_str(), kArguments.data(), environment, &in, git.path.c_str()},
               [&](std::string_view chunk) { summary.feed(chunk); });
  if (!end.ok()) return end.error();
  const ChildEnd& ending = end.value();
  if (ending.signaled) {
    return plainError("signal: " + signalText(ending.code) +
                      (ending.coreDumped ? " (core dumped)" : ""));
  }
  if (ending.code != 0) return plainError("exit status " + std::to_string(ending.code));
  return summary.stateText();
}

}  // namespace vornel
