/* The system calls a listing cannot do without, and nothing else: read
 * every name with getdents64, fstatat each one, and write one line per
 * entry, of the length given (vornel's mean row), so that both write the
 * same bytes. What vornel does beyond this is the work of forming its
 * rows. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  const char* dir = argc > 1 ? argv[1] : ".";
  int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 1;
  static char buf[65536];
  static char line[4096];
  long length = argc > 2 ? atol(argv[2]) : 64;
  if (length < 1 || length > (long)sizeof line) return 1;
  memset(line, 'x', (size_t)length - 1);
  line[length - 1] = '\n';
  for (long n; (n = getdents64(fd, buf, sizeof buf)) > 0;) {
    for (long at = 0; at < n;) {
      struct dirent64* d = (struct dirent64*)(buf + at);
      at += d->d_reclen;
      if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0) continue;
      struct stat st;
      if (fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (write(1, line, (size_t)length) < 0) return 1;
    }
  }
  return 0;
}
