// Loaded into the built program with LD_PRELOAD, this makes chosen system
// calls fail on cue, so the tests can drive every failure path of the real
// binary. VORNEL_FAULT holds one rule:
//
//   eintr                  every interruptible call fails with EINTR on its
//                          first try, then every other try
//   write:short            writes take at most three bytes at a time
//   write:EAGAIN           every other write to standard output or standard
//                          error fails as on a full non-blocking pipe
//   write:EIO              writes to standard output fail
//   lstat:ERRNO:NAME       examining NAME, or a path whose last part is NAME,
//                          without following links fails
//   getdents64:ERRNO       reading directory entries fails
//   getdents64:rename:TO   after the first read of a directory's entries,
//                          the directory is renamed to TO
//   open:ERRNO:PATH        opening exactly PATH fails
//   openat:ERRNO:NAME      opening NAME relative to a directory fails
//   read:ERRNO             reading fails
//   poll:ERRNO             waiting for descriptors fails
//   ioctl:ERRNO            asking a descriptor how much it holds fails
//   waitid:ERRNO           asking after a child fails
//   readlink:ERRNO         reading a symbolic link fails
//   pipe2:ERRNO            creating a pipe fails
//   clone:ERRNO            starting a child fails
//   clone:nopidfd          a child is started without a descriptor of its
//                          end, as by a kernel before Linux 5.2
//   clone:EINVAL:pidfd     asking for that descriptor fails, as under a
//                          filter that refuses the flag
//   clone:copy             a child is started with a copy of the memory
//                          instead of sharing it, and runs only after a
//                          pause, as under qemu-user, which starts it as
//                          fork would
//   close_range:ERRNO      changing a range of descriptors at once fails, as
//                          on a kernel without the call (ENOSYS) or without
//                          its close-on-exec flag (EINVAL)
//
// The rule and the preload are taken out of the environment at load time,
// so the programs vornel starts run untouched.
//
// A static binary loads no preload library: built with VORNEL_WRAPPED_FAULTS
// instead, this file is linked into one, with the linker's --wrap for each
// call below, so that each call of vornel's reaches __wrap_<call> here and
// __real_<call> is the C library's.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef VORNEL_WRAPPED_FAULTS
#define FAULTY(call) __wrap_##call
#define REAL(type, call) (__real_##call)
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {
int __real_open(const char* path, int flags, ...);
int __real___open_2(const char* path, int flags);
int __real_openat(int directory, const char* path, int flags, ...);
ssize_t __real_readlink(const char* path, char* buffer, size_t size);
int __real_ioctl(int fd, unsigned long request, ...);
int __real_waitid(idtype_t type, id_t id, siginfo_t* info, int options);
ssize_t __real_read(int fd, void* buffer, size_t size);
ssize_t __real_write(int fd, const void* buffer, size_t size);
int __real_lstat(const char* path, struct stat* status);
int __real_stat(const char* path, struct stat* status);
int __real_fstatat(int directory, const char* path, struct stat* status, int flags);
int __real_faccessat(int directory, const char* path, int mode, int flags);
ssize_t __real_getdents64(int fd, void* buffer, size_t size);
int __real_poll(struct pollfd* fds, nfds_t count, int timeout);
pid_t __real_waitpid(pid_t pid, int* status, int options);
int __real_pipe2(int fds[2], int flags);
int __real_clone(int (*function)(void*), void* stack, int flags, void* argument, ...);
long __real_syscall(long number, ...);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
#else
#include <dlfcn.h>
#define FAULTY(call) call
#define REAL(type, call) real<type>(#call)
#endif

namespace {

struct Rule {
  std::string call;  // empty: no faults
  std::string effect;
  std::string argument;
};

Rule& rule() {
  static Rule loaded;
  return loaded;
}

__attribute__((constructor)) void loadRule() {
  const char* text = std::getenv("VORNEL_FAULT");
  if (text == nullptr) return;
  const std::string_view all(text);
  const size_t first = all.find(':');
  rule().call = std::string(all.substr(0, first));
  if (first != std::string_view::npos) {
    const size_t second = all.find(':', first + 1);
    rule().effect = std::string(all.substr(first + 1, second - first - 1));
    if (second != std::string_view::npos) rule().argument = std::string(all.substr(second + 1));
  }
  unsetenv("VORNEL_FAULT");
  unsetenv("LD_PRELOAD");
}

int errnoNamed(const std::string& name) {
  static constexpr struct {
    const char* name;
    int code;
  } kCodes[] = {{"EINTR", EINTR},   {"EIO", EIO},       {"ENOENT", ENOENT}, {"EMFILE", EMFILE},
                {"EAGAIN", EAGAIN}, {"ENOMEM", ENOMEM}, {"EACCES", EACCES}, {"ENOSYS", ENOSYS},
                {"EPERM", EPERM},   {"EINVAL", EINVAL}};
  for (const auto& known : kCodes) {
    if (name == known.name) return known.code;
  }
  std::abort();  // a misspelt rule must not pass as "no fault"
}

#ifndef VORNEL_WRAPPED_FAULTS
template <class Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
#endif

// Under "eintr", the first try of each call fails and so does every other
// try after it, which is enough to send each call round its retry loop.
bool interruptNow(int& tries) { return rule().call == "eintr" && tries++ % 2 == 0; }

// The error the rule gives this call, or 0.
int faultFor(const char* call, std::string_view argument = {}) {
  const Rule& active = rule();
  if (active.call != call) return 0;
  if (!active.argument.empty() && active.argument != argument) return 0;
  return errnoNamed(active.effect);
}

std::string_view lastPart(const char* path) {
  const std::string_view whole(path);
  const size_t slash = whole.rfind('/');
  return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
}

template <class T>
T failWith(int code) {
  errno = code;
  return static_cast<T>(-1);
}

// The mode that open and openat are given only when they may create a file.
mode_t modeArgument(int flags, va_list arguments) {
  if ((flags & O_CREAT) == 0 && (flags & O_TMPFILE) != O_TMPFILE) return 0;
  return static_cast<mode_t>(va_arg(arguments, int));
}

#ifndef VORNEL_WRAPPED_FAULTS
// fstatat as glibc before 2.33 calls it, with the layout version of the
// status first.
template <class Status>
int examineAt(const char* name, int version, int directory, const char* path, Status* status,
              int flags) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if ((flags & AT_SYMLINK_NOFOLLOW) != 0) {
    if (const int code = faultFor("lstat", lastPart(path))) return failWith<int>(code);
  }
  return real<int (*)(int, int, const char*, Status*, int)>(name)(version, directory, path, status,
                                                                  flags);
}
#endif

// What the child is to run, where the copy of memory it gets holds it.
int (*childFunction)(void*) = nullptr;
void* childArgument = nullptr;

// The parent, not waiting for the child, looks at what the child left before
// the child has run.
int startAfterAPause(void* /*unused*/) {
  const timespec pause{0, 50'000'000};
  nanosleep(&pause, nullptr);
  return childFunction(childArgument);
}

}  // namespace

extern "C" {

int FAULTY(open)(const char* path, int flags, ...) {
  static int tries;
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("open", path)) return failWith<int>(code);
  return REAL(int (*)(const char*, int, ...), open)(path, flags, mode);
}

// What open becomes in a build with _FORTIFY_SOURCE when no mode is given.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
int FAULTY(__open_2)(const char* path, int flags) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("open", path)) return failWith<int>(code);
  return REAL(int (*)(const char*, int), __open_2)(path, flags);
}

int FAULTY(openat)(int directory, const char* path, int flags, ...) {
  static int tries;
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("openat", path)) return failWith<int>(code);
  return REAL(int (*)(int, const char*, int, ...), openat)(directory, path, flags, mode);
}

ssize_t FAULTY(readlink)(const char* path, char* buffer, size_t size) {
  static int tries;
  if (interruptNow(tries)) return failWith<ssize_t>(EINTR);
  if (const int code = faultFor("readlink")) return failWith<ssize_t>(code);
  return REAL(ssize_t(*)(const char*, char*, size_t), readlink)(path, buffer, size);
}

// Every request vornel makes takes one pointer.
int FAULTY(ioctl)(int fd, unsigned long request, ...) {
  static int tries;
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("ioctl")) return failWith<int>(code);
  return REAL(int (*)(int, unsigned long, ...), ioctl)(fd, request, argument);
}

int FAULTY(waitid)(idtype_t type, id_t id, siginfo_t* info, int options) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("waitid")) return failWith<int>(code);
  return REAL(int (*)(idtype_t, id_t, siginfo_t*, int), waitid)(type, id, info, options);
}

ssize_t FAULTY(read)(int fd, void* buffer, size_t size) {
  static int tries;
  if (interruptNow(tries)) return failWith<ssize_t>(EINTR);
  if (const int code = faultFor("read")) return failWith<ssize_t>(code);
  return REAL(ssize_t(*)(int, void*, size_t), read)(fd, buffer, size);
}

ssize_t FAULTY(write)(int fd, const void* buffer, size_t size) {
  static int tries;
  if (interruptNow(tries)) return failWith<ssize_t>(EINTR);
  if (rule().call == "write" && rule().effect == "short") size = std::min<size_t>(size, 3);
  if ((fd == STDOUT_FILENO || fd == STDERR_FILENO) && rule().call == "write" &&
      rule().effect == "EAGAIN") {
    static int fullTries;
    if (fullTries++ % 2 == 0) return failWith<ssize_t>(EAGAIN);
  } else if (fd == STDOUT_FILENO && rule().call == "write" && rule().effect != "short") {
    return failWith<ssize_t>(errnoNamed(rule().effect));
  }
  return REAL(ssize_t(*)(int, const void*, size_t), write)(fd, buffer, size);
}

int FAULTY(lstat)(const char* path, struct stat* status) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("lstat", lastPart(path))) return failWith<int>(code);
  return REAL(int (*)(const char*, struct stat*), lstat)(path, status);
}

int FAULTY(stat)(const char* path, struct stat* status) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  return REAL(int (*)(const char*, struct stat*), stat)(path, status);
}

int FAULTY(fstatat)(int directory, const char* path, struct stat* status, int flags) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if ((flags & AT_SYMLINK_NOFOLLOW) != 0) {
    if (const int code = faultFor("lstat", lastPart(path))) return failWith<int>(code);
  }
  return REAL(int (*)(int, const char*, struct stat*, int), fstatat)(directory, path, status,
                                                                     flags);
}

#ifndef VORNEL_WRAPPED_FAULTS
// Before glibc 2.33, fstatat is an inline call of one of these two.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
int __fxstatat(int version, int directory, const char* path, struct stat* status, int flags) {
  return examineAt("__fxstatat", version, directory, path, status, flags);
}

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
int __fxstatat64(int version, int directory, const char* path, struct stat64* status, int flags) {
  return examineAt("__fxstatat64", version, directory, path, status, flags);
}
#endif

int FAULTY(faccessat)(int directory, const char* path, int mode, int flags) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  return REAL(int (*)(int, const char*, int, int), faccessat)(directory, path, mode, flags);
}

ssize_t FAULTY(getdents64)(int fd, void* buffer, size_t size) {
  static int tries;
  if (interruptNow(tries)) return failWith<ssize_t>(EINTR);
  const bool renaming = rule().call == "getdents64" && rule().effect == "rename";
  if (!renaming) {
    if (const int code = faultFor("getdents64")) return failWith<ssize_t>(code);
  }
  const ssize_t got = REAL(ssize_t(*)(int, void*, size_t), getdents64)(fd, buffer, size);
  static bool renamed;
  if (renaming && !renamed && got > 0) {
    renamed = true;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length < 0) std::abort();
    path[length] = '\0';
    if (rename(path, rule().argument.c_str()) != 0) std::abort();
  }
  return got;
}

int FAULTY(poll)(struct pollfd* fds, nfds_t count, int timeout) {
  static int tries;
  if (interruptNow(tries)) return failWith<int>(EINTR);
  if (const int code = faultFor("poll")) return failWith<int>(code);
  return REAL(int (*)(struct pollfd*, nfds_t, int), poll)(fds, count, timeout);
}

pid_t FAULTY(waitpid)(pid_t pid, int* status, int options) {
  static int tries;
  if (interruptNow(tries)) return failWith<pid_t>(EINTR);
  return REAL(pid_t(*)(pid_t, int*, int), waitpid)(pid, status, options);
}

int FAULTY(pipe2)(int fds[2], int flags) {
  if (const int code = faultFor("pipe2")) return failWith<int>(code);
  return REAL(int (*)(int*, int), pipe2)(fds, flags);
}

#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

// Every start vornel makes passes the pidfd's place and no other.
int FAULTY(clone)(int (*function)(void*), void* stack, int flags, void* argument, ...) {
  va_list arguments;
  va_start(arguments, argument);
  int* pidfd = va_arg(arguments, int*);
  va_end(arguments);
  if (rule().call == "clone") {
    if (rule().effect == "nopidfd") {
      flags &= ~CLONE_PIDFD;
    } else if (rule().effect == "copy") {
      // The copy the child gets holds what it is to run.
      flags &= ~(CLONE_VM | CLONE_VFORK);
      childFunction = function;
      childArgument = argument;
      function = startAfterAPause;
    } else if (rule().argument != "pidfd" || (flags & CLONE_PIDFD) != 0) {
      return failWith<int>(errnoNamed(rule().effect));
    }
  }
  return REAL(int (*)(int (*)(void*), void*, int, void*, ...), clone)(function, stack, flags,
                                                                      argument, pidfd);
}

// The C library's name for the call where its headers are new enough (glibc
// 2.32), else the kernel's own.
#ifdef SYS_close_range
constexpr long kCloseRange = SYS_close_range;
#else
constexpr long kCloseRange = __NR_close_range;
#endif

// Every call through syscall passes here; the arguments are taken as the
// six machine words the kernel reads, whatever their number.
long FAULTY(syscall)(long number, ...) {
  va_list list;
  va_start(list, number);
  long words[6];
  for (long& word : words) word = va_arg(list, long);
  va_end(list);
  if (number == kCloseRange) {
    if (const int code = faultFor("close_range")) return failWith<long>(code);
  }
  return REAL(long (*)(long, ...), syscall)(number, words[0], words[1], words[2], words[3],
                                            words[4], words[5]);
}

}  // extern "C"
