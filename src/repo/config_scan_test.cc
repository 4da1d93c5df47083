#include "repo/config_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace vornel {
namespace {

TEST(ConfigScanTest, FindsWhatCanNameACommandOrMoveTheWorkTree) {
  struct Case {
    std::string text;
    bool names;
    bool moves;
  };
  const Case cases[] = {
      {"", false, false},
      {"[core]\n\trepositoryformatversion = 0\n\tbare = false\n[remote \"origin\"]\n"
       "\turl = https://example.com/filter-lfs-include.git\n[branch \"filter\"]\n\tremote = o\n",
       false, false},
      {"[filter \"x\"]\n\tclean = cat\n", true, false},
      {"[FiLtEr \"x\"]\nclean = cat\n", true, false},
      {"[filter.x]\nclean = cat\n", true, false},
      {"[lfs]\n\trepositoryformatversion = 0\n", true, false},
      {"[lfs \"extension.a\"]\n\tclean = x\n", true, false},
      {"[include]\n\tpath = other\n", true, false},
      {"[includeIf \"gitdir:/x/\"]\n\tpath = other\n", true, false},
      {"[core][filter \"x\"]clean=cat\n", true, false},  // one line, two sections
      {"\xEF\xBB\xBF[filter \"x\"]\n", true, false},     // after a byte-order mark
      {"[core]\r\n\tworktree = /elsewhere\r\n", false, true},
      {"[Core]\nWorkTree\n", false, true},
      {"[core \"x\"]\nworktree = y\n[core.x]\nworktree = y\n", false, false},
      {"[core]\nbare = false # [filter \"x\"]\n", false, false},  // a comment
      {"; [filter \"x\"]\n[core]\n", false, false},
      {"[core]\nx = \"a ; [filter \\\"x\\\"]\"\n", false, false},  // quoted
      // A value continued on the next line hides nothing from git either.
      {"[core]\nx = a\\\n[filter \"x\"]\n", false, false},
      {"[core]\nx = a\\\r\n[filter \"x\"]\n", false, false},
      {"[core]\nx = a ; b\\\n[filter \"x\"]\n", true, false},  // no continuation in a comment
      // What git refuses, or reads in a way not followed here.
      {"[core\n", true, true},
      {"[core \"x]\n", true, true},
      {"[core]\n1x = y\n", true, true},
      {"[core]\nx = \"open\n", true, true},
      {"[core]\nx = \\q\n", true, true},
      {"[core]\nx y\n", true, true},
      {std::string("[core]\n\0", 8), true, true},
      {"\xEF\xBB[core]\n", true, true},  // half a byte-order mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ConfigScan scan = scanConfig(c.text);
    EXPECT_EQ(scan.mayNameCommands, c.names);
    EXPECT_EQ(scan.mayMoveWorkTree, c.moves);
  }
}

}  // namespace
}  // namespace vornel
