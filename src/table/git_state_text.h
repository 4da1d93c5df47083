#pragma once

#include <string_view>

#include "base/git_state.h"

namespace vornel {

// The Git State cell's text for a state: its colour, its phrase and the
// reset sequence; the reset alone for a repository where no line decided,
// and nothing for an entry that is no repository.
std::string_view gitStateText(GitState state);

}  // namespace vornel
