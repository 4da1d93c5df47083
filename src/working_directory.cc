#include "working_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/file_descriptor.h"

namespace vornel {

Result<std::string> workingDirectory(const char* pwd) {
  struct stat dot;
  if (retryOnInterrupt([&] { return ::stat(".", &dot); }) != 0)
    return pathError("stat", ".", errno);

  if (pwd != nullptr && pwd[0] == '/') {
    struct stat named;
    if (retryOnInterrupt([&] { return ::stat(pwd, &named); }) == 0 && named.st_dev == dot.st_dev &&
        named.st_ino == dot.st_ino) {
      return std::string(pwd);
    }
  }

  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno == ERANGE) {
      buffer.resize(buffer.size() * 2);
    } else if (errno != EINTR) {
      return syscallError("getwd", errno);
    }
  }
}

}  // namespace vornel
