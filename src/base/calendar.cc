#include "base/calendar.h"

#include <climits>

namespace tabulon {
namespace {

// Division and remainder that round towards minus infinity, so that a
// negative field borrows from the next larger one. REQUIRES: divisor > 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  return value % divisor < 0 ? quotient - 1 : quotient;
}

std::int64_t FloorMod(std::int64_t value, std::int64_t divisor) {
  std::int64_t remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
// REQUIRES: 1 <= month <= 12, |year| well below 2^50.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  if (month <= 2) --year;
  std::int64_t era = FloorDiv(year, 400);
  std::int64_t year_of_era = year - era * 400;  // 0..399
  std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

struct CivilDate {
  std::int64_t year;
  std::int64_t month;
  std::int64_t day;
};

// The inverse of DaysFromCivil. REQUIRES: |days| well below 2^50.
CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  std::int64_t era = FloorDiv(days, 146097);
  std::int64_t day_of_era = days - era * 146097;  // 0..146096
  std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // 0 = March
  std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return CivilDate{year, month, day};
}

// The days of month in year. REQUIRES: 1 <= month <= 12.
std::int64_t DaysInMonth(std::int64_t year, std::int64_t month) {
  if (month != 2) return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
  const bool leap =
      FloorMod(year, 4) == 0 && (FloorMod(year, 100) != 0 || FloorMod(year, 400) == 0);
  return leap ? 29 : 28;
}

}  // namespace

LocalTime NormaliseWide(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                        std::int64_t minute, std::int64_t second) {
  // Most times come in range already (every time a file system gives): they
  // need no carrying, and no trip through the day count.
  if (second >= 0 && second < 60 && minute >= 0 && minute < 60 && hour >= 0 && hour < 24 &&
      month >= 1 && month <= 12 && day >= 1 && year >= INT_MIN && year <= INT_MAX &&
      day <= DaysInMonth(year, month)) {
    return LocalTime{static_cast<int>(year), static_cast<int>(month),  static_cast<int>(day),
                     static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)};
  }
  minute += FloorDiv(second, 60);
  second = FloorMod(second, 60);
  hour += FloorDiv(minute, 60);
  minute = FloorMod(minute, 60);
  day += FloorDiv(hour, 24);
  hour = FloorMod(hour, 24);
  year += FloorDiv(month - 1, 12);
  month = FloorMod(month - 1, 12) + 1;
  // Day 1 of the month plus (day - 1) days.
  CivilDate date = CivilFromDays(DaysFromCivil(year, month, 1) + (day - 1));
  if (date.year > INT_MAX) return LocalTime{INT_MAX, 12, 31, 23, 59, 59};
  if (date.year < INT_MIN) return LocalTime{INT_MIN, 1, 1, 0, 0, 0};
  return LocalTime{static_cast<int>(date.year), static_cast<int>(date.month),
                   static_cast<int>(date.day),  static_cast<int>(hour),
                   static_cast<int>(minute),    static_cast<int>(second)};
}

LocalTime NormaliseLocalTime(const LocalTime& time) {
  return NormaliseWide(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

}  // namespace tabulon
