#pragma once

#include <string>

#include "entry.h"
#include "error.h"
#include "system_call.h"

namespace vornel {

// Opens path for reading without checking that it is a directory; anything
// else fails when it is read. Never waits for a writer on a named pipe.
Result<FileDescriptor> openDirectory(const std::string& path);

// Every entry of the open directory but "." and "..", in the order the
// kernel yields them. Each is examined with lstat of path + "/" + name, path
// exactly as given to openDirectory; an entry that has vanished by then is
// left out.
Result<Listing> readEntries(const FileDescriptor& directory, const std::string& path);

}  // namespace vornel
