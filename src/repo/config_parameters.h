#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornel {

// Adds one setting to a GIT_CONFIG_PARAMETERS list, the form in which `git
// -c` hands its settings to the gits it starts, which every git reads after
// its config files and GIT_CONFIG_COUNT, so that it wins. A value of nullopt
// is a key given alone, which git reads as true for a boolean. A key holding
// "=" (a subsection may) takes the form that git 2.31 and later read;
// earlier ones refuse the whole list, and git then fails.
void appendConfigParameter(std::string& list, std::string_view key,
                           std::optional<std::string_view> value);

}  // namespace vornel
