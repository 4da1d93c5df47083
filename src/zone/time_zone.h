#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "zone/zone_rule.h"

namespace vornel {

// A time zone as a compiled zone file describes it; the default is UTC.
class TimeZone {
 public:
  TimeZone() = default;
  // The zone that data describes, or nothing when data is not a well-formed
  // compiled zone file (version 1, 2, 3 or 4).
  static std::optional<TimeZone> fromData(std::string_view data);

  // Seconds east of UTC in force at instant t.
  int32_t offsetAt(int64_t t) const { return spanAt(t).offset; }
  // That offset, and the instants it is in force for around t.
  OffsetSpan spanAt(int64_t t) const;

 private:
  std::vector<int64_t> transitions_;  // strictly ascending
  std::vector<int32_t> offsets_;      // offsets_[i] is in force from transitions_[i]
  int32_t initialOffset_ = 0;         // before the first transition
  std::optional<ZoneRule> rule_;
};

}  // namespace vornel
