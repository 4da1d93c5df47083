#include "repo/git_command.h"

#include <array>
#include <string_view>
#include <vector>

#include "base/child_process.h"
#include "repo/status_summary.h"

namespace vornel {

Result<std::string> runGitStatus(const std::string& program, const FileDescriptor& in,
                                 const std::vector<std::string>& environment) {
  static constexpr std::array<const char*, 3> kArguments{"git", "status", "--porcelain"};
  std::vector<const char*> variables;
  variables.reserve(environment.size());
  for (const std::string& entry : environment) variables.push_back(entry.c_str());
  StatusSummary summary;
  Result<ChildEnd> end = runChild(program, kArguments, variables, in,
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
