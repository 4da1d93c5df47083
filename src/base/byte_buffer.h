#pragma once

#include <cstddef>
#include <memory>

namespace vornel {

// Room for size bytes, left uninitialised: each is written before it is
// read. (Clearing 64 KiB for every read buffer would be wasted work.)
inline std::unique_ptr<char[]> makeByteBuffer(size_t size) {
  return std::unique_ptr<char[]>(new char[size]);
}

}  // namespace vornel
