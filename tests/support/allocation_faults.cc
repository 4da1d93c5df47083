// Loaded into the built program with LD_PRELOAD, this makes every
// allocation of VORNEL_ALLOCATION_LIMIT bytes or more fail, as when memory
// runs out. It is a library of its own because a sanitizer runtime cannot
// share the process with another malloc; the tests that use it do not run
// under one.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string>

#ifdef VORNEL_WRAPPED_FAULTS
// Linked into a static binary with --wrap=malloc (see fault_injection.cc):
// every call of malloc in it, the C++ runtime's included, comes here.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" void* __real_malloc(size_t size);
#define MALLOC __wrap_malloc
#define REAL_MALLOC __real_malloc
#else
// The C library's allocator, under the name it keeps for those who replace
// malloc.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" void* __libc_malloc(size_t size);
#define MALLOC malloc
#define REAL_MALLOC __libc_malloc
#endif

namespace {

// Zero: no limit. Set once the library is loaded; allocations before then
// are never refused.
size_t limit = 0;

__attribute__((constructor)) void loadLimit() {
  const char* text = std::getenv("VORNEL_ALLOCATION_LIMIT");
  if (text == nullptr) return;
  const size_t parsed = std::stoul(text);
  unsetenv("VORNEL_ALLOCATION_LIMIT");
  unsetenv("LD_PRELOAD");
  limit = parsed;
}

}  // namespace

extern "C" void* MALLOC(size_t size) {
  if (limit != 0 && size >= limit) {
    errno = ENOMEM;
    return nullptr;
  }
  return REAL_MALLOC(size);
}
