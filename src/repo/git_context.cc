#include "repo/git_context.h"

#include "repo/git_environment.h"

namespace vornel {

GitContext::GitContext(const char* path, const std::vector<std::string>& inherited) : path_(path) {
  Result<std::vector<std::string>> made = gitEnvironment(inherited);
  if (made.ok()) {
    entries_ = std::move(made.value());
  } else {
    failure_ = std::move(made.error());
  }
  pointers_.reserve(entries_.size() + 1);
  for (const std::string& entry : entries_) pointers_.push_back(entry.c_str());
  pointers_.push_back(nullptr);
}

}  // namespace vornel
