// A stand-in for git that reports what it inherited: one line per open
// descriptor, and for standard input what it is connected to.

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

int main() {
  DIR* directory = opendir("/proc/self/fd");
  if (directory == nullptr) return 1;
  std::set<int> descriptors;
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] != '.') {
      descriptors.insert(static_cast<int>(std::strtol(entry->d_name, nullptr, 10)));
    }
  }
  descriptors.erase(dirfd(directory));
  closedir(directory);

  std::FILE* report = std::fopen(std::getenv("DESCRIPTOR_REPORT"), "w");
  if (report == nullptr) return 1;
  // Any failure to report shows as a missing or short report in the test.
  bool written = true;
  for (int fd : descriptors) {
    written = written && std::fprintf(report, "%d", fd) > 0;
    if (fd == 0) {
      char target[PATH_MAX] = {};
      if (readlink("/proc/self/fd/0", target, sizeof target - 1) > 0) {
        written = written && std::fprintf(report, " %s", target) > 0;
      }
    }
    written = written && std::fprintf(report, "\n") > 0;
  }
  return std::fclose(report) == 0 && written ? 0 : 1;
}
