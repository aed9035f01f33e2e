// Broken-down local dates and times and their calendar arithmetic: plain
// proleptic Gregorian arithmetic on the fields, with no time zone or
// daylight-saving rule, so a time keeps its clock hour whatever is carried.
#ifndef TABULON_BASE_CALENDAR_H_
#define TABULON_BASE_CALENDAR_H_

#include <cstdint>

namespace tabulon {

// A local date and time as the platform converts it from the system clock:
// month 1-12, day 1-31, hour 0-23, minute 0-59, second 0-60.
struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Brings every field into its range by carrying the excess (or the shortfall)
// into the next larger field: seconds into minutes, minutes into hours, hours
// into days, months into years, and days beyond the month's length (or below
// 1) into months. Month 0 is December of the year before, day 0 the last day
// of the month before. Accepts any field values. A time whose year falls
// outside the range of int becomes the first second of year INT_MIN or the
// last second of year INT_MAX.
LocalTime NormaliseLocalTime(const LocalTime& time);

// The same for fields given in 64 bits, each within +-2^34, for sums of
// fields that do not fit an int.
LocalTime NormaliseWide(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                        std::int64_t minute, std::int64_t second);

}  // namespace tabulon

#endif  // TABULON_BASE_CALENDAR_H_
