/*
 * Prefers the spelling in PWD once stat shows that it names the current directory.
 */
#include "working_directory.h"

#include <sys/stat.h>

#include "base/real_path.h"

namespace vornel {

Result<std::string> workingDirectory(const char* pwd) {
  struct stat dot;
  if (retryOnInterrupt([&] { return ::stat(".", &dot); }) != 0)
    return pathError("stat", ".", errno);

  if (pwd != nullptr && pwd[0] == '/') {
    struct stat named;
    // Inode numbers are unique only within one device, so both must match.
    if (retryOnInterrupt([&] { return ::stat(pwd, &named); }) == 0 && named.st_dev == dot.st_dev &&
        named.st_ino == dot.st_ino) {
      return std::string(pwd);
    }
  }

  return currentDirectory();
}

}  // namespace vornel
