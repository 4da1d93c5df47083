#include "base/child_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vornel {
namespace {

struct Mapping {
  uintptr_t from;
  uintptr_t to;
  std::string permissions;
};

std::vector<Mapping> mappings() {
  std::vector<Mapping> found;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range;
    Mapping mapping{};
    fields >> range >> mapping.permissions;
    const size_t dash = range.find('-');
    mapping.from = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.to = std::stoull(range.substr(dash + 1), nullptr, 16);
    found.push_back(mapping);
  }
  return found;
}

// The room a child starts in: a page that no access is allowed to, then
// the stack, which grows down towards it. A child that overran its stack
// faults there instead of writing into whatever lies below.
TEST(ChildProcessTest, TheChildsStackEndsAtAGuardPage) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::vector<Mapping> before = mappings();
  const ChildLauncher launcher;
  const std::vector<Mapping> after = mappings();
  int guards = 0;
  for (size_t i = 0; i + 1 < after.size(); ++i) {
    const Mapping& guard = after[i];
    if (guard.permissions != "---s" || guard.to - guard.from != page) continue;
    const Mapping& stack = after[i + 1];
    EXPECT_EQ(stack.from, guard.to);
    EXPECT_EQ(stack.permissions, "rw-s");
    EXPECT_GE(stack.to - stack.from, uintptr_t{64} * 1024);
    ++guards;
  }
  EXPECT_EQ(guards, 1) << after.size() - before.size() << " mappings more";
}

}  // namespace
}  // namespace vornel
