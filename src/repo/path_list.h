#pragma once

#include <algorithm>
#include <string_view>

namespace vornel {

// The elements of a list of paths such as PATH, in order, split at any of
// the separators: empty ones included, a separator at the end giving a
// last empty element, and an empty list none at all.
class PathList {
 public:
  PathList(std::string_view list, std::string_view separators)
      : list_(list), separators_(separators), done_(list.empty()) {}

  // Sets the next element and the separator after it ('\0' after the
  // last); false once there is none.
  bool next(std::string_view& element, char& separator) {
    if (done_) return false;
    // One separator is found by memchr; find_first_of would ask for each
    // byte whether it is one, which a PATH of a hundred kilobytes searched
    // for every repository makes the whole cost of a listing.
    const size_t end = std::min(separators_.size() == 1 ? list_.find(separators_[0], at_)
                                                        : list_.find_first_of(separators_, at_),
                                list_.size());
    element = list_.substr(at_, end - at_);
    done_ = end == list_.size();
    separator = done_ ? '\0' : list_[end];
    at_ = end + 1;
    return true;
  }

 private:
  std::string_view list_;
  std::string_view separators_;
  size_t at_ = 0;
  bool done_;
};

}  // namespace vornel
