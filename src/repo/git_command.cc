#include "repo/git_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "base/child_process.h"
#include "repo/git_environment.h"
#include "repo/path_clean.h"
#include "repo/status_summary.h"

extern char** environ;

namespace vornel {
namespace {

bool isExecutableFile(const FileDescriptor& from, const std::string& candidate) {
  struct stat status;
  if (retryOnInterrupt([&] { return ::fstatat(from.get(), candidate.c_str(), &status, 0); }) != 0) {
    return false;
  }
  return S_ISREG(status.st_mode) &&
         retryOnInterrupt(
             [&] { return ::faccessat(from.get(), candidate.c_str(), X_OK, AT_EACCESS); }) == 0;
}

}  // namespace

Result<std::string> findGit(const char* path, const FileDescriptor& from) {
  const std::string_view list = path == nullptr ? "" : path;
  size_t at = 0;
  while (!list.empty() && at <= list.size()) {
    const size_t end = std::min(list.find(':', at), list.size());
    std::string_view element = list.substr(at, end - at);
    at = end + 1;
    if (element.empty()) element = ".";
    const std::string candidate = cleanPath(std::string(element) + "/git");
    if (!isExecutableFile(from, candidate)) continue;
    if (candidate[0] != '/') {
      return plainError("exec: \"git\": cannot run executable found relative to current directory");
    }
    return candidate;
  }
  return plainError("exec: \"git\": executable file not found in $PATH");
}

Result<std::string> runGitStatus(const std::string& program, const FileDescriptor& in) {
  static constexpr std::array<const char*, 3> kArguments{"git", "status", "--porcelain"};
  std::vector<std::string> inherited;
  for (char** entry = environ; *entry != nullptr; ++entry) inherited.emplace_back(*entry);
  Result<std::vector<std::string>> environment = gitEnvironment(inherited);
  if (!environment.ok()) return environment.error();
  std::vector<const char*> variables;
  variables.reserve(environment.value().size());
  for (const std::string& entry : environment.value()) variables.push_back(entry.c_str());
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
