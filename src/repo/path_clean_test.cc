#include "repo/path_clean.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(PathCleanTest, CleansLexically) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "."},
      {".", "."},
      {"/", "/"},
      {"a/b", "a/b"},
      {"a//b///c", "a/b/c"},  // repeated separators
      {"a/b/", "a/b"},        // trailing separator
      {"//", "/"},
      {"./a/./b/.", "a/b"},  // "." elements
      {"a/b/../c", "a/c"},   // a resolvable ".."
      {"a/../..", ".."},     // ".." past the start stays
      {"../../a/..", "../.."},
      {"a/../../b", "../b"},
      {"/../a", "/a"},  // ".." at the root is the root
      {"/a/../..", "/"},
      {"a/..", "."},
      {"./.git", ".git"},
      {"../x/app/.git", "../x/app/.git"},
      {"/tmp//projects/./app/.git", "/tmp/projects/app/.git"},
      {"..a/b..", "..a/b.."},  // names that only begin or end with dots
      {"a/.../b", "a/.../b"},
  };
  for (const auto& [path, cleaned] : cases) {
    EXPECT_EQ(cleanPath(path), cleaned) << path;
    EXPECT_EQ(cleanPath(cleaned), cleaned) << "not idempotent: " << path;
  }
}

}  // namespace
}  // namespace vornel
