#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zone/time_zone.h"

namespace vornel {

// The dates of one table's rows in zone, each the calendar date of its
// instant as YYYY-MM-DD, the year in at least four digits. The text of the last one made
// stands for every instant of the same local day at the same offset, so
// that the rows of files made on one day share the work: the zone is asked
// again only past local midnight or a change of offset.
class DateTexts {
 public:
  explicit DateTexts(const TimeZone& zone) : zone_(zone) {}
  // The date of instant t.
  std::string_view dateOf(int64_t t);

 private:
  const TimeZone& zone_;
  // The instants the text stands for: from_ <= t < until_ (none at first).
  int64_t from_ = 0;
  int64_t until_ = 0;
  std::string text_;
};

}  // namespace vornel
