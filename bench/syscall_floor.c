/* The system calls a listing cannot do without, and nothing else: read
 * every name with getdents64, fstatat each one, and write one fixed line
 * per entry. What vornel does beyond this is the work of forming its rows. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  const char* dir = argc > 1 ? argv[1] : ".";
  int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 1;
  static char buf[65536];
  static const char line[] =
      "-rw-r--r--\tname-of-a-typical-length-here\t0    \t2026-12-15  \t\n";
  for (long n; (n = getdents64(fd, buf, sizeof buf)) > 0;) {
    for (long at = 0; at < n;) {
      struct dirent64* d = (struct dirent64*)(buf + at);
      at += d->d_reclen;
      if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0) continue;
      struct stat st;
      if (fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (write(1, line, sizeof line - 1) < 0) return 1;
    }
  }
  return 0;
}
