/*
 * Decodes and counts UTF-8. codePointCount skips plain ASCII in words and leaves the rest to
 * utf8SequenceAt, whose 0 for an invalid sequence it counts as one character of one byte.
 */
#include "base/utf8.h"

#include <cstring>

namespace vornel {

// Needs at < text.size(); on 0, *codePoint is left unset.
size_t utf8SequenceAt(std::string_view text, size_t at, uint32_t* codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  }
  size_t length;
  uint32_t value;
  uint32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the last code point: E0 80 AF decodes to
  // 0x2F, below the minimum of 0x800.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}

size_t codePointCount(std::string_view text) {
  size_t count = 0;
  size_t at = 0;
  // Eight bytes of plain ASCII at a time, most names being nothing else.
  constexpr uint64_t kHighBits = 0x8080808080808080;
  for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word, count += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    // at stays at the start of this word, so the loop below goes through its bytes singly.
    if ((word & kHighBits) != 0) break;
  }
  // And the last few bytes at once, when they are ASCII too.
  if (const size_t left = text.size() - at; left < sizeof(uint64_t)) {
    // Starts as zero so that the bytes not copied cannot set a high bit.
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, left);
    if ((word & kHighBits) == 0) return count + left;
  }
  for (; at < text.size(); ++count) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    uint32_t codePoint;
    const size_t length = utf8SequenceAt(text, at, &codePoint);
    at += length == 0 ? 1 : length;
  }
  return count;
}

}  // namespace vornel
