/* The least work a listing like vornel's can do: read the names with
 * getdents64, lstat each one, and write the same coloured line with one
 * write per line. Names are taken to be ASCII and no entry is a repository,
 * which holds for the benchmark fixture. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

struct row {
  char* name;
  mode_t mode;
  off_t size;
  time_t mtime;
};

static char* put_mode(char* p, mode_t mode) {
  static const char* const on[] = {"\x1b[1;32mr", "\x1b[1;31mw", "\x1b[1;33mx"};
  p = stpcpy(p, S_ISDIR(mode) ? "\x1b[1;34md\x1b[0m" : "\x1b[0;37m-\x1b[0m");
  for (int bit = 0; bit < 9; ++bit)
    p = stpcpy(stpcpy(p, (mode & (0400 >> bit)) ? on[bit % 3] : "\x1b[0;37m-"), "\x1b[0m");
  return p;
}

int main(int argc, char** argv) {
  const char* dir = argc > 1 ? argv[1] : ".";
  int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 1;
  static char buf[65536];
  char path[4096];
  size_t cap = 1024, count = 0, width = 0;
  struct row* rows = malloc(cap * sizeof *rows);
  int prefix = snprintf(path, sizeof path, "%s/", dir);
  for (long n; (n = getdents64(fd, buf, sizeof buf)) > 0;) {
    for (long at = 0; at < n;) {
      struct dirent64* d = (struct dirent64*)(buf + at);
      at += d->d_reclen;
      if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0) continue;
      struct stat st;
      strcpy(path + prefix, d->d_name);
      if (lstat(path, &st) != 0) continue;
      if (count == cap) rows = realloc(rows, (cap *= 2) * sizeof *rows);
      rows[count++] = (struct row){strdup(d->d_name), st.st_mode, st.st_size, st.st_mtime};
      size_t len = strlen(d->d_name);
      if (len > width) width = len;
    }
  }
  char line[8192];
  int w = (int)width;
  int len =
      snprintf(line, sizeof line, "Mode      \t%-*s\tSize \tDate        \tGit State\n", w, "Name");
  write(1, line, (size_t)len);
  for (size_t i = 0; i < count; ++i) {
    struct tm tm;
    localtime_r(&rows[i].mtime, &tm);
    char* p = put_mode(line, rows[i].mode);
    p += sprintf(p, "\t%-*s\t%-5lld\t%04d-%02d-%02d  \t\n", w, rows[i].name,
                 (long long)rows[i].size, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    write(1, line, (size_t)(p - line));
  }
  return 0;
}
