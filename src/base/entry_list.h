#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/entry.h"

namespace vornel {

// The entries of one directory in the order they were added. Names are kept
// together in large blocks, so a listing of many entries costs a handful of
// allocations rather than one per name, and moving it keeps every name where
// it is.
class EntryList {
 public:
  void add(std::string_view name, mode_t mode, int64_t size, int64_t modified);
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockUsed_ = 0;
  size_t blockSize_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace vornel
