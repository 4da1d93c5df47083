// Runs a program as a subreaper, as a container's first process would run
// it: processes its children leave behind become its own.
//   subreaper PROGRAM [ARGUMENT...]
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  // Kept across the exec.
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("prctl");
    return 2;
  }
  execv(argv[1], argv + 1);
  std::perror("execv");
  return 2;
}
