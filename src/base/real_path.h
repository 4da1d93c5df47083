#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// The kernel's own name for a file: absolute, every symbolic link resolved,
// the name a process sees as its working directory when it is in it.

// The current working directory; the error is "getwd: <reason>".
Result<std::string> currentDirectory();

// The file at path, found from this process's working directory; the error
// is "realpath <path>: <reason>".
Result<std::string> realPath(const std::string& path);

// The directory held open by fd, where it is now even when it was renamed
// since it was opened, as /proc tells; without /proc, the real path of
// `path`, the name it was opened by.
Result<std::string> realPathOf(const FileDescriptor& fd, const std::string& path);

}  // namespace vornel
