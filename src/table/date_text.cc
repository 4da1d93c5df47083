#include "date_text.h"

#include <charconv>

#include "calendar.h"

namespace vornel {
namespace {

void appendNumber(std::string& out, uint64_t value, int minimumDigits) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  static_cast<void>(error);
  const auto length = static_cast<int>(end - digits);
  if (length < minimumDigits) out.append(static_cast<size_t>(minimumDigits - length), '0');
  out.append(digits, end);
}

}  // namespace

void appendDate(std::string& out, int64_t t, const TimeZone& zone) {
  constexpr int64_t kSecondsPerDay = 86400;
  // Split before adding the offset, so that no instant can overflow.
  int64_t days = floorDivide(t, kSecondsPerDay);
  int64_t secondOfDay = t % kSecondsPerDay;
  if (secondOfDay < 0) secondOfDay += kSecondsPerDay;
  days += floorDivide(secondOfDay + zone.offsetAt(t), kSecondsPerDay);
  const CivilDate date = civilFromDays(days);

  if (date.year >= 0 && date.year <= 9999) {
    // Every file date anyone will see: ten characters, no number formatting.
    const auto digit = [](int64_t value) { return static_cast<char>('0' + value % 10); };
    const char text[10] = {digit(date.year / 1000),
                           digit(date.year / 100),
                           digit(date.year / 10),
                           digit(date.year),
                           '-',
                           digit(date.month / 10),
                           digit(date.month),
                           '-',
                           digit(date.day / 10),
                           digit(date.day)};
    out.append(text, sizeof text);
    return;
  }
  if (date.year < 0) out += '-';
  // The magnitude of the most negative year still fits once unsigned.
  const uint64_t year =
      date.year < 0 ? 0 - static_cast<uint64_t>(date.year) : static_cast<uint64_t>(date.year);
  appendNumber(out, year, 4);
  out += '-';
  appendNumber(out, static_cast<uint64_t>(date.month), 2);
  out += '-';
  appendNumber(out, static_cast<uint64_t>(date.day), 2);
}

}  // namespace vornel
