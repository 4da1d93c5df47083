#pragma once

#include <cstdint>

namespace vornel {

// Proleptic Gregorian calendar over the full range of 64-bit day counts.
struct CivilDate {
  int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

// Days since 1970-01-01 (negative before it).
int64_t daysFromCivil(int64_t year, int month, int day);
CivilDate civilFromDays(int64_t days);
bool isLeapYear(int64_t year);
int daysInMonth(int64_t year, int month);

constexpr int64_t kSecondsPerDay = 86400;

// Floor division, for instants before the epoch.
constexpr int64_t floorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace vornel
