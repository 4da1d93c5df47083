#include "standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include "system_call.h"

namespace vornel {

void reserveStandardDescriptors() noexcept {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Open returns the lowest free number, which is this one. An O_PATH
    // descriptor fails every read and write with "bad file descriptor".
    const int taken = retryOnInterrupt([] { return ::open("/", O_PATH | O_DIRECTORY); });
    if (taken != fd && taken >= 0) ::close(taken);
  }
}

}  // namespace vornel
