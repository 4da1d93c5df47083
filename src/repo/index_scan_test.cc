/*
 * Runs scanIndex over index files that git itself writes. makeIndex builds a repository, a test
 * may change it with further git commands, and contentOf hands the file's bytes to the scan. The
 * split index is followed into the shared file it names, and the refusals start from a good index
 * that is then cut or altered.
 */
#include "repo/index_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/git_home.h"

namespace vornel {
namespace {

using testing::shell;

// A file that cannot be opened gives an empty string, which scanIndex refuses.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IndexScanTest : public ::testing::Test {
 protected:
  // A repository r whose index holds a file, gitlinks at "sub" and at a
  // long path below "deep", and an intent to add (version 3's extended
  // flags), made by `setup` run before the entries are added.
  std::string makeIndex(const std::string& setup) {
    // Removing r first lets one test call this repeatedly. The blob's id serves for the gitlinks
    // because hash-object gives it in the repository's own id size.
    shell("rm -rf r && git init -q " + setup + " r && cd r && echo a > file && git add file" +
              " && id=$(git hash-object -w file)" +
              " && git update-index --add --cacheinfo 160000,$id,sub" +
              " && git update-index --add --cacheinfo 160000,$id," + deepPath() +
              " && echo b > later && git add -N later",
          dir_.path());
    return dir_ / "r/.git/index";
  }
  // At 309 bytes it needs a two-byte count in version 4: "file", sorted next, shares no prefix and
  // drops it all, written 0x81 0x35 and read as (1 + 1) * 128 + 53.
  static std::string deepPath() { return "deep/" + std::string(300, 'x') + "/sub"; }

  testing::TempDir dir_;
  testing::PrivateGitHome git_;
};

TEST_F(IndexScanTest, FindsEveryGitlinkInEachVersionAndIdSize) {
  struct Case {
    std::string setup;
    std::string after;
  };
  const Case cases[] = {
      {"", ""},
      {"", "git update-index --index-version 4"},
      {"", "git update-index --index-version 2 2>/dev/null || true"},
      {"--object-format=sha256", ""},
      {"--object-format=sha256", "git update-index --index-version 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup + " " + c.after);
    const std::string index = makeIndex(c.setup);
    if (!c.after.empty()) shell(c.after, dir_ / "r");
    const std::optional<IndexScan> scan = scanIndex(contentOf(index));
    ASSERT_TRUE(scan.has_value());
    // The index is sorted by path, so the deep one comes first though it was added second.
    EXPECT_EQ(scan->gitlinks, (std::vector<std::string>{deepPath(), "sub"}));
    EXPECT_EQ(scan->sharedIndex, "");
  }
}

TEST_F(IndexScanTest, NamesTheSharedIndexOfASplitOne) {
  const std::string index = makeIndex("");
  shell("git update-index --split-index && echo c > more && git add more", dir_ / "r");
  const std::optional<IndexScan> scan = scanIndex(contentOf(index));
  ASSERT_TRUE(scan.has_value());
  ASSERT_EQ(scan->sharedIndex.substr(0, 12), "sharedindex.");
  const std::optional<IndexScan> shared =
      scanIndex(contentOf(dir_ / "r/.git/" + scan->sharedIndex));
  ASSERT_TRUE(shared.has_value());
  // A gitlink may be in either file, so both lists are searched together.
  std::vector<std::string> all = scan->gitlinks;
  all.insert(all.end(), shared->gitlinks.begin(), shared->gitlinks.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "sub"), all.end());
}

TEST_F(IndexScanTest, RefusesWhatItCannotReadWhole) {
  const std::string whole = contentOf(makeIndex(""));
  // Unless the whole index is accepted, the refusals below would prove nothing.
  ASSERT_TRUE(scanIndex(whole).has_value());
  // Cut anywhere, the checksum's place falls inside an entry.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(scanIndex(whole.substr(0, size)).has_value()) << size;
  }
  // The length of 8 keeps the NULs that would otherwise end the string after "DIRC". The first
  // input claims version 5, one above the highest accepted, and the second has a wrong signature.
  for (const std::string& other :
       {std::string("DIRC\0\0\0\5", 8) + whole.substr(8), "CRID" + whole.substr(4)}) {
    EXPECT_FALSE(scanIndex(other).has_value());
  }
}

}  // namespace
}  // namespace vornel
