#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// What git status takes from a repository's index besides file states: the
// paths of its gitlinks (the repositories it may enter and run git status
// in), and the shared index a split index stands on.
struct IndexScan {
  std::vector<std::string> gitlinks;
  // "sharedindex.<object id>", to be read too; empty for an index whole in
  // itself.
  std::string sharedIndex;
};

// The index file's bytes, of version 2, 3 or 4, with SHA-1 or SHA-256
// object ids; nullopt for anything else, which only git can read. Where
// both sizes of id give a well-formed index, what each finds is taken.
std::optional<IndexScan> scanIndex(std::string_view bytes);

}  // namespace vornel
