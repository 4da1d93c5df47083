#pragma once

#include <string>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// The git to run.
struct FoundGit {
  std::string path;  // as found: the element, "/" and "git", cleaned to be shown
  // The same file by its real path, resolved here: git runs in another
  // directory, where a path through /proc/self/cwd or a link that names
  // it relatively would lead somewhere else.
  std::string realPath;
};

// Why there is no git to run.
struct GitSearchFailure {
  enum class Reason {
    kNotFound,
    kRelative,    // the first hit lies under a relative element: refused
    kUnresolved,  // the hit at path has no real path now (code says why)
  };
  Reason reason;
  std::string path;
  int code = 0;
};

// Where the last search found git: the index of its PATH element.
struct GitSearchMemo {
  size_t hit = 0;
  bool known = false;
};

// Finds the program named git through PATH, as a shell would: elements in
// order, an empty one meaning the current directory, the first executable
// regular file wins. Relative elements are taken from the directory
// `from`. A hit under a relative element is refused rather than run, so
// that a repository cannot plant its own git.
//
// Like a shell that remembers where it found a command, a later search
// with the same `memo` passes over the absolute elements before the last
// hit, which held no git then, and searches afresh once that hit holds
// none any more; relative elements, which each repository may fill
// differently, are looked into every time.
Result<FoundGit, GitSearchFailure> findGit(const char* path, const FileDescriptor& from,
                                           GitSearchMemo& memo);

}  // namespace vornel
