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
    if (entry->d_name[0] != '.') descriptors.insert(std::atoi(entry->d_name));
  }
  descriptors.erase(dirfd(directory));
  closedir(directory);

  std::FILE* report = std::fopen(std::getenv("DESCRIPTOR_REPORT"), "w");
  if (report == nullptr) return 1;
  for (int fd : descriptors) {
    std::fprintf(report, "%d", fd);
    if (fd == 0) {
      char target[PATH_MAX] = {};
      if (readlink("/proc/self/fd/0", target, sizeof target - 1) > 0)
        std::fprintf(report, " %s", target);
    }
    std::fprintf(report, "\n");
  }
  std::fclose(report);
  return 0;
}
