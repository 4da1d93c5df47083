#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace vornel {

// Appends value in decimal, zero-filled on the left to at least
// minimumDigits digits. Returns the number of characters appended.
inline size_t appendDecimal(std::string& out, uint64_t value, int minimumDigits = 1) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<size_t>(end - digits);
  const size_t fill =
      length < static_cast<size_t>(minimumDigits) ? static_cast<size_t>(minimumDigits) - length : 0;
  out.append(fill, '0');
  out.append(digits, length);
  return fill + length;
}

// Appends a signed value in decimal, with a "-" before a negative one and
// its digits zero-filled as above.
inline size_t appendDecimal(std::string& out, int64_t value, int minimumDigits = 1) {
  if (value >= 0) return appendDecimal(out, static_cast<uint64_t>(value), minimumDigits);
  out += '-';
  // The magnitude of the most negative value still fits once unsigned.
  return 1 + appendDecimal(out, 0 - static_cast<uint64_t>(value), minimumDigits);
}

}  // namespace vornel
