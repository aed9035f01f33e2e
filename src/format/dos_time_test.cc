#include "format/dos_time.h"

#include <gtest/gtest.h>

#include "testing/printers.h"

namespace tabulon {
namespace {

TEST(DosDateTime, PacksLocalTimeAndClampsToTheDosRange) {
  struct Case {
    LocalTime local;
    std::uint16_t date;
    std::uint16_t time;
  } cases[] = {
      {{2004, 3, 10, 9, 15, 20}, 0x306A, 0x49EA},
      {{2004, 3, 8, 10, 5, 0}, 0x3068, 0x50A0},
      {{2004, 3, 8, 9, 59, 59}, 0x3068, 0x4F7D},  // odd seconds round down
      {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9F, 0xBF7D},
      {{1979, 12, 31, 23, 59, 59}, 0x0021, 0x0000},  // before 1980: its first second
      {{1970, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
      {{2108, 1, 1, 0, 0, 0}, 0xFF9F, 0xBF7D},       // after 2107: its last second
      {{2016, 12, 31, 23, 59, 60}, 0x499F, 0xBF7D},  // a leap second
  };
  for (const Case& c : cases) {
    DosDateTime dos = ToDosDateTime(c.local);
    EXPECT_EQ(dos.date, c.date) << c.local.year << "-" << c.local.month << "-" << c.local.day;
    EXPECT_EQ(dos.time, c.time) << c.local.hour << ":" << c.local.minute << ":" << c.local.second;
  }
}

TEST(DosModificationTime, UnpacksTheFieldsAndNormalisesOutOfRangeOnes) {
  struct Case {
    std::uint16_t date;
    std::uint16_t time;
    LocalTime time_of_day;
  } cases[] = {
      {0x306A, 0x49EA, {2004, 3, 10, 9, 15, 20}},
      {0x3068, 0x50A0, {2004, 3, 8, 10, 5, 0}},
      {0x3068, 0x4F7D, {2004, 3, 8, 9, 59, 58}},
      // Month 0 of 1980 is December 1979, day 0 its eve.
      {0x0000, 0x0000, {1979, 11, 30, 0, 0, 0}},
      {0x0021, 0x0000, {1980, 1, 1, 0, 0, 0}},
      {0x31A1, 0x0000, {2005, 1, 1, 0, 0, 0}},   // month 13
      {0x31FF, 0x0000, {2005, 3, 31, 0, 0, 0}},  // month 15, day 31
      {0x305F, 0x0000, {2004, 3, 2, 0, 0, 0}},   // 31 February of a leap year
      // Hour 31, minute 63, second 62: 32:04:02 past the start of the day.
      {0x306A, 0xFFFF, {2004, 3, 11, 8, 4, 2}},
      {0xFFFF, 0xFFFF, {2108, 4, 1, 8, 4, 2}},
      {0xFF9F, 0xBF7D, {2107, 12, 31, 23, 59, 58}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosModificationTime(c.date, c.time), c.time_of_day) << c.date << " " << c.time;
  }
}

}  // namespace
}  // namespace tabulon
