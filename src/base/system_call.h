#pragma once

#include <cerrno>

namespace vornel {

// Repeats a system call for as long as a signal interrupts it. Not for close,
// whose descriptor is gone after EINTR on Linux.
template <class Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace vornel
