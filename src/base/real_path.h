#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// The kernel's own name for a file: absolute, every symbolic link resolved,
// the name a process sees as its working directory when it is in it.

// The real path of `path`, or the error number of realpath.
Result<std::string, int> resolvedPath(const std::string& path);

// The current working directory; the error is "getwd: <reason>".
Result<std::string> currentDirectory();

// The directory held open by fd, where it is now even when it was renamed
// since it was opened, as /proc tells; without /proc, the real path of
// `path`, the name it was opened by, or the error "realpath <path>:
// <reason>".
Result<std::string> realPathOf(const FileDescriptor& fd, const std::string& path);

}  // namespace vornel
