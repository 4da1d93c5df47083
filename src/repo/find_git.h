#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// Finds the program named git through PATH, as a shell would: elements in
// order, an empty one meaning the current directory, the first executable
// regular file wins. Relative elements are taken from the directory
// `from`. A hit under a relative element is refused rather than run, so
// that a repository cannot plant its own git.
struct FoundGit {
  std::string path;  // as found: the element, "/" and "git", cleaned
  // The same file by its real path, resolved here: git runs in another
  // directory, where a path through /proc/self/cwd or a link that names
  // it relatively would lead somewhere else.
  std::string realPath;
};
Result<FoundGit> findGit(const char* path, const FileDescriptor& from);

}  // namespace vornel
