/* Stands in for git in the memory benchmark: prints as many porcelain lines
 * as its environment asks for, from a fixed buffer, so that its own memory
 * is tiny and the peak the kernel reports for vornel's process tree is
 * vornel's. */
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(void) {
  const char* env = getenv("VORNEL_BENCH_LINES");
  long lines = env ? atol(env) : 0;
  static char block[64 * 1024];
  const char line[] = "?? untracked/file-with-a-fairly-ordinary-name.txt\n";
  size_t per = sizeof line - 1, fill = sizeof block / per;
  for (size_t i = 0; i < fill; ++i) memcpy(block + i * per, line, per);
  while (lines > 0) {
    size_t now = lines < (long)fill ? (size_t)lines : fill;
    const char* p = block;
    size_t left = now * per;
    while (left > 0) {
      ssize_t n = write(1, p, left);
      if (n <= 0) return 1;
      p += n;
      left -= (size_t)n;
    }
    lines -= (long)now;
  }
  return 0;
}
