// The DOS form of a file's last-write time, as FileEntries carry it: a
// 16-bit date and a 16-bit time of local time with 2-second resolution,
// packed from a local time and unpacked into one.
#ifndef TABULON_FORMAT_DOS_TIME_H_
#define TABULON_FORMAT_DOS_TIME_H_

#include <cstdint>

#include "base/calendar.h"

namespace tabulon {

struct DosDateTime {
  std::uint16_t date = 0;  // bits 0-4 day, 5-8 month, 9-15 years since 1980
  std::uint16_t time = 0;  // bits 0-4 seconds / 2, 5-10 minutes, 11-15 hours
};

// Packs a local time. The DOS form covers 1980-01-01 00:00:00 to
// 2107-12-31 23:59:58: an earlier time gives the first of these, a later one
// the last, so an odd time stamp never turns into a wrong but plausible date.
// REQUIRES: the fields of a normalised time (month 1-12, day 1-31, ...).
DosDateTime ToDosDateTime(const LocalTime& local);

// The last-write time that a DOS date and time stand for, normalised: a day
// or month of 0, a month of 13 to 15, an hour of 24 to 31, a minute of 60 to
// 63 or a second of 60 or 62 carry as NormaliseLocalTime says. Date and time
// both 0 give 30-Nov-1979 00:00:00.
LocalTime DosModificationTime(std::uint16_t date, std::uint16_t time);

}  // namespace tabulon

#endif  // TABULON_FORMAT_DOS_TIME_H_
