#include "output/new_file.h"

#include "base/calendar.h"

namespace tabulon {

LocalTime NewFileThreshold(const LocalTime& now, std::int32_t new_since_days) {
  // Both int: the difference needs 64 bits.
  std::int64_t day = std::int64_t{now.day} - new_since_days;
  return NormaliseWide(now.year, now.month, day, now.hour, now.minute, now.second);
}

std::int64_t HourDifference(const LocalTime& a, const LocalTime& b) {
  // Each difference of two ints fits 33 bits; the weighted sum fits 48.
  return (std::int64_t{a.year} - b.year) * 8928 + (std::int64_t{a.month} - b.month) * 744 +
         (std::int64_t{a.day} - b.day) * 24 + (std::int64_t{a.hour} - b.hour);
}

bool IsNewFile(const LocalTime& modified, const LocalTime& threshold) {
  return HourDifference(modified, threshold) >= 0;
}

}  // namespace tabulon
