// The new-file rule: which files the viewer marks as new. A file is new when
// it was last written in the clock hour of the threshold or later; the
// threshold is the local time NewSince_Days days ago, in calendar
// arithmetic that keeps its clock hour.
#ifndef TABULON_OUTPUT_NEW_FILE_H_
#define TABULON_OUTPUT_NEW_FILE_H_

#include <cstdint>

#include "base/calendar.h"

namespace tabulon {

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

}  // namespace tabulon

#endif  // TABULON_OUTPUT_NEW_FILE_H_
