#pragma once

#include <string>

#include "base/entry_list.h"
#include "base/error.h"
#include "base/file_descriptor.h"

namespace vornel {

// Opens path for reading without checking that it is a directory; anything
// else fails when it is read. Never waits for a writer on a named pipe.
Result<FileDescriptor> openDirectory(const std::string& path);

// Every entry of the open directory but "." and "..", in the order the
// kernel yields them. Each is examined without following links, by its name
// in the open directory, so the listing holds even when the directory is
// renamed or moved while it is read; an entry that has vanished by then is
// left out. Errors name the entry as path + "/" + name ("lstat <that>:
// <reason>"), path exactly as given to openDirectory, and a joined path
// longer than the system takes fails as "file name too long", as the path
// itself would.
Result<EntryList> readEntries(const FileDescriptor& directory, const std::string& path);

}  // namespace vornel
