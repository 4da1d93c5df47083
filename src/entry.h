#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vornel {

// One directory entry as lstat saw it: links are not followed.
struct Entry {
  std::string name;  // bytes as stored
  mode_t mode = 0;   // type and permission bits
  int64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
};

}  // namespace vornel
