#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// One setting for git's command scope.
struct DriverSetting {
  std::string key;
  std::optional<std::string> value;  // nullopt: the key alone
};

// Runs git with `arguments` (argv without argv[0], ending in a null
// pointer) in the directory `in`, in the environment of a status query, and
// gives what it wrote on standard output, or its failure, worded.
using GitQuery =
    std::function<Result<std::string>(const FileDescriptor& in, const char* const* arguments)>;

// The settings under which git status in the work tree `workTree` runs no
// driver command that the repository defines, nor one that any repository
// it enters through a gitlink defines, at any depth: every key of a driver
// that such a repository's config sets gets the user's own value for it
// where the user's config (system, global or command scope) sets one, and
// otherwise none. A repository whose files show no driver and no gitlink
// costs no query; where they cannot rule one out, git is asked.
Result<std::vector<DriverSetting>> driverSettingsFor(const FileDescriptor& workTree,
                                                     const GitQuery& query);

}  // namespace vornel
