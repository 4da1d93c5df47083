/*
 * Turns the bytes of a compiled zone file into an ascending table of offset changes plus an
 * optional footer rule, and finds the offset in force at an instant. Parsing consumes the data
 * front to back through one shrinking view, so blocks must be taken in file order, and a block
 * that runs short refuses the whole file. Lookups use the table before its last transition and the
 * rule, if one was read, from there on.
 */
#include "zone/time_zone.h"

#include <algorithm>
#include <array>

namespace vornel {
namespace {

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}
  // On failure nothing is consumed and *out is left alone. On success *out points into the
  // caller's data, without a copy.
  bool take(uint64_t count, std::string_view* out) {
    if (count > data_.size()) return false;
    *out = data_.substr(0, count);
    data_.remove_prefix(count);
    return true;
  }
  std::string_view rest() const { return data_; }

 private:
  std::string_view data_;
};

// Needs at least four bytes, which it does not check. The cast keeps bytes from 0x80 up from
// sign-extending over the higher ones.
uint32_t bigEndian32(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

uint64_t bigEndian64(std::string_view bytes) {
  return (uint64_t{bigEndian32(bytes)} << 32) | bigEndian32(bytes.substr(4));
}

struct Counts {
  uint64_t isUt, isStd, leap, time, type, chars;
};

// The 44-byte header: magic, version, 15 reserved bytes, six counts.
bool readHeader(ByteReader& reader, char* version, Counts* counts) {
  std::string_view header;
  if (!reader.take(44, &header) || header.substr(0, 4) != "TZif") return false;
  *version = header[4];
  std::array<uint64_t, 6> values;
  for (size_t i = 0; i < values.size(); ++i) values[i] = bigEndian32(header.substr(20 + 4 * i));
  *counts = Counts{values[0], values[1], values[2], values[3], values[4], values[5]};
  return true;
}

// Counts come from 32-bit fields, so this sum cannot overflow 64 bits. With 4-byte times, 2
// transitions, 1 type and 4 characters take 8 + 2 + 6 + 4 = 20 bytes.
uint64_t dataSize(const Counts& c, uint64_t timeSize) {
  return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd +
         c.isUt;
}

}  // namespace

std::optional<TimeZone> TimeZone::fromData(std::string_view data) {
  ByteReader reader(data);
  char version;
  Counts counts;
  if (!readHeader(reader, &version, &counts)) return std::nullopt;
  if (version != 0 && version != '2' && version != '3' && version != '4') return std::nullopt;
  uint64_t timeSize = 4;
  if (version != 0) {
    // Skip the 32-bit data; the 64-bit copy after the second header covers
    // all of time.
    std::string_view skipped;
    if (!reader.take(dataSize(counts, 4), &skipped)) return std::nullopt;
    char secondVersion;
    if (!readHeader(reader, &secondVersion, &counts)) return std::nullopt;
    timeSize = 8;
  }
  if (counts.type == 0 || (counts.isUt != 0 && counts.isUt != counts.type) ||
      (counts.isStd != 0 && counts.isStd != counts.type)) {
    return std::nullopt;
  }
  std::string_view times, indices, types, skipped;
  // The last take covers the characters, leap records and both flag arrays. Taking everything
  // before the vectors are sized means a huge count is refused instead of allocated.
  if (!reader.take(counts.time * timeSize, &times) || !reader.take(counts.time, &indices) ||
      !reader.take(counts.type * 6, &types) ||
      !reader.take(dataSize(counts, timeSize) - counts.time * (timeSize + 1) - counts.type * 6,
                   &skipped)) {
    return std::nullopt;
  }

  std::vector<int32_t> typeOffsets(counts.type);
  for (size_t i = 0; i < counts.type; ++i) {
    const std::string_view type = types.substr(6 * i, 6);
    const auto offset = static_cast<int32_t>(bigEndian32(type));
    if (offset == INT32_MIN || static_cast<unsigned char>(type[5]) >= counts.chars) {
      return std::nullopt;
    }
    typeOffsets[i] = offset;
  }

  TimeZone zone;
  zone.initialOffset_ = typeOffsets[0];
  zone.transitions_.reserve(counts.time);
  zone.offsets_.reserve(counts.time);
  for (size_t i = 0; i < counts.time; ++i) {
    const std::string_view field = times.substr(i * timeSize, timeSize);
    const int64_t when = timeSize == 8 ? static_cast<int64_t>(bigEndian64(field))
                                       : static_cast<int32_t>(bigEndian32(field));
    const auto type = static_cast<unsigned char>(indices[i]);
    // Strict ascent is what the binary search in spanAt relies on; a repeated instant is refused
    // too.
    if (type >= counts.type || (!zone.transitions_.empty() && when <= zone.transitions_.back())) {
      return std::nullopt;
    }
    zone.transitions_.push_back(when);
    zone.offsets_.push_back(typeOffsets[type]);
  }

  // The footer is "\n" rule "\n". One that cannot be read is ignored and the
  // last transition stays in force, rather than losing the whole zone.
  const std::string_view footer = reader.rest();
  if (version != 0 && footer.size() > 2 && footer.front() == '\n' && footer.back() == '\n') {
    zone.rule_ = ZoneRule::parse(footer.substr(1, footer.size() - 2));
  }
  return zone;
}

OffsetSpan TimeZone::spanAt(int64_t t) const {
  // The footer rule governs from the last transition on, or everywhere
  // when there is none.
  if (transitions_.empty() || t >= transitions_.back()) {
    const int64_t since = transitions_.empty() ? INT64_MIN : transitions_.back();
    if (!rule_) return {transitions_.empty() ? initialOffset_ : offsets_.back(), since, INT64_MAX};
    OffsetSpan span = rule_->spanAt(t);
    // The rule's own span may begin before the last transition, where the table decides, so it is
    // cut there.
    span.from = std::max(span.from, since);
    return span;
  }
  if (t < transitions_.front()) return {initialOffset_, INT64_MIN, transitions_.front()};
  // Here t lies between the first and last transitions, so the result is neither begin nor end.
  // With transitions 100, 200, 300 and t = 200 it points at 300, giving index 1 and the span 200
  // to 300.
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  const auto at = static_cast<size_t>(after - transitions_.begin()) - 1;
  return {offsets_[at], transitions_[at], *after};
}

}  // namespace vornel
