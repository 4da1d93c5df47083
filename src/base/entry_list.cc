#include "base/entry_list.h"

#include <algorithm>
#include <cstring>

#include "base/byte_buffer.h"

namespace vornel {

void EntryList::add(std::string_view name, mode_t mode, int64_t size, int64_t modified) {
  constexpr size_t kBlockSize = size_t{64} * 1024;
  if (blockSize_ - blockUsed_ < name.size()) {
    // A name longer than a block, which Linux never yields, gets its own.
    blockSize_ = std::max(kBlockSize, name.size());
    blocks_.push_back(makeByteBuffer(blockSize_));
    blockUsed_ = 0;
  }
  char* stored = blocks_.empty() ? nullptr : blocks_.back().get() + blockUsed_;
  if (!name.empty()) std::memcpy(stored, name.data(), name.size());
  blockUsed_ += name.size();
  entries_.push_back(Entry{std::string_view(stored, name.size()), mode, size, modified});
}

}  // namespace vornel
