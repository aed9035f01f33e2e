// The new-file rule: which files the viewer marks as new. A file is new when
// it was last written in the clock hour of the threshold or later; the
// threshold is the local time NewSince_Days days ago. All calendar work here
// is plain Gregorian arithmetic on the broken-down fields: no time zone or
// daylight-saving rule takes part, so a threshold keeps its clock hour.
#ifndef TABULON_OUTPUT_NEW_FILE_H_
#define TABULON_OUTPUT_NEW_FILE_H_

#include <cstdint>

#include "platform/platform.h"

namespace tabulon {

// Brings every field into its range by carrying the excess (or the shortfall)
// into the next larger field: seconds into minutes, minutes into hours, hours
// into days, months into years, and days beyond the month's length (or below
// 1) into months. Month 0 is December of the year before, day 0 the last day
// of the month before. Accepts any field values. A time whose year falls
// outside the range of int becomes the first second of year INT_MIN or the
// last second of year INT_MAX.
LocalTime NormaliseLocalTime(const LocalTime& time);

// The threshold: now with new_since_days taken from the day of the month,
// normalised. new_since_days may be 0 or negative (a threshold in the future).
LocalTime NewFileThreshold(const LocalTime& now, std::int32_t new_since_days);

// (year of a - year of b) * 8928 + (month diff) * 744 + (day diff) * 24 +
// (hour diff). For normalised times its sign orders a and b by clock hour:
// negative when a lies in an earlier hour than b, 0 in the same hour.
// Minutes and seconds take no part.
std::int64_t HourDifference(const LocalTime& a, const LocalTime& b);

// True when modified lies in the threshold's clock hour or later.
// REQUIRES: both normalised.
bool IsNewFile(const LocalTime& modified, const LocalTime& threshold);

// The last-write time that a DOS date and time stand for, normalised: a day
// or month of 0, a month of 13 to 15, an hour of 24 to 31, a minute of 60 to
// 63 or a second of 60 or 62 carry as NormaliseLocalTime says. Date and time
// both 0 give 30-Nov-1979 00:00:00.
LocalTime DosModificationTime(std::uint16_t date, std::uint16_t time);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_NEW_FILE_H_
