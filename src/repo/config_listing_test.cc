/*
 * Checks how a NUL-separated config listing is sorted into repository keys and user values, and
 * how settings are quoted into one parameter list. The listing is written by hand as scope and
 * entry pairs, so withNuls has to carry every inner NUL through to readConfigListing. The quoting
 * test grows a single string across its calls, so the expected text depends on their order.
 */
#include "repo/config_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "repo/config_parameters.h"

namespace vornel {
namespace {

// The bytes of a literal that holds NULs, the last one left out.
template <size_t N>
std::string withNuls(const char (&text)[N]) {
  // The length is passed because construction from a bare pointer would stop at the first NUL; N -
  // 1 drops just the implicit terminator, so a "\0" written at the end stays.
  return std::string(text, N - 1);
}

TEST(ConfigListingTest, TakesTheRepositorysDriverKeysAndTheUsersValues) {
  const std::string output = withNuls(
      "system\0filter.lfs.clean\ngit-lfs clean -- %f\0"
      "global\0filter.lfs.clean\nmine\0"  // the last of the user's wins
      "global\0filter.up.required\0"      // a key alone
      "local\0filter.lfs.clean\ntheirs\0"
      "local\0filter.x.y.process\np\0"  // a subsection with a dot
      "worktree\0filter.X.smudge\ns\0"
      "local\0filter.x.required\ntrue\0"
      "local\0lfs.extension.foo.clean\nc\0"
      "local\0lfs.extension.foo.priority\n0\0"  // no command
      "local\0filter.clean\nx\0"                // no driver name
      "local\0core.worktree\n/elsewhere\0"
      "command\0core.fsmonitor\n\0"
      "local\0filter.lfs.clean\nagain\0");
  const std::optional<ConfigListing> listing = readConfigListing(output);
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(listing->repositoryKeys,
            (std::vector<std::string>{"filter.lfs.clean", "filter.x.y.process", "filter.X.smudge",
                                      "filter.x.required", "lfs.extension.foo.clean"}));
  // core.fsmonitor is in a user's scope too but is no driver key, so it adds nothing here.
  EXPECT_EQ(listing->userValues.size(), 2u);
  EXPECT_EQ(listing->userValues.at("filter.lfs.clean"), std::optional<std::string>("mine"));
  EXPECT_EQ(listing->userValues.at("filter.up.required"), std::nullopt);
  EXPECT_TRUE(listing->movesWorkTree);

  EXPECT_FALSE(readConfigListing(withNuls("local\0core.bare\nfalse\0"))->movesWorkTree);
  // The first has no NUL to end the scope, the second none to end the entry.
  for (const std::string& broken : {withNuls("local"), withNuls("local\0core.bare\nfalse")}) {
    EXPECT_FALSE(readConfigListing(broken).has_value());
  }
  EXPECT_EQ(neutralValueOf("filter.x.required"), "false");
  EXPECT_EQ(neutralValueOf("filter.x.clean"), "");
}

TEST(ConfigParametersTest, QuotesEachSettingAsGitUnquotesIt) {
  std::string list = "'user.name=a'";
  appendConfigParameter(list, "filter.x.clean", "sh -c 'tr a-z A-Z'");
  appendConfigParameter(list, "filter.a=b.clean", "");
  appendConfigParameter(list, "filter.x.required", std::nullopt);
  EXPECT_EQ(list,
            "'user.name=a' 'filter.x.clean=sh -c '\\''tr a-z A-Z'\\''' 'filter.a=b.clean'='' "
            "'filter.x.required'");
  std::string empty;
  appendConfigParameter(empty, "core.fsmonitor", "");
  EXPECT_EQ(empty, "'core.fsmonitor='");
}

}  // namespace
}  // namespace vornel
