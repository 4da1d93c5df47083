#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string_view>

namespace vornel {

// One directory entry as lstat saw it: links are not followed. Its name is
// a view into the memory of the EntryList that made it (entry_list.h) and
// dangles once that EntryList is gone: an Entry is used while its EntryList
// lives, and never kept past it.
struct Entry {
  std::string_view name;  // bytes as stored
  mode_t mode = 0;        // type and permission bits
  int64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
};

}  // namespace vornel
