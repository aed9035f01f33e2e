#include "output/new_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/fake_platform.h"

namespace tabulon {

void PrintTo(const LocalTime& t, std::ostream* os) {
  *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
      << t.second;
}

namespace {

TEST(NewFileThreshold, TakesTheDaysFromTheDateAndKeepsTheClockTime) {
  struct Case {
    LocalTime now;
    std::int32_t days;
    LocalTime threshold;
  } cases[] = {
      {{2004, 3, 15, 10, 30, 0}, 7, {2004, 3, 8, 10, 30, 0}},
      {{2004, 3, 15, 10, 30, 0}, 0, {2004, 3, 15, 10, 30, 0}},
      // Across a month end, in a leap year and in a common year.
      {{2004, 3, 3, 10, 30, 0}, 7, {2004, 2, 25, 10, 30, 0}},
      {{2003, 3, 3, 10, 30, 0}, 7, {2003, 2, 24, 10, 30, 0}},
      {{2004, 5, 1, 0, 0, 0}, 1, {2004, 4, 30, 0, 0, 0}},
      // Across a year end, backwards and (negative days) forwards.
      {{2004, 1, 5, 8, 0, 0}, 7, {2003, 12, 29, 8, 0, 0}},
      {{2003, 12, 28, 23, 0, 0}, -7, {2004, 1, 4, 23, 0, 0}},
      {{2004, 3, 15, 10, 30, 0}, 400, {2003, 2, 9, 10, 30, 0}},
      // The century rule: 1900 and 2100 have no 29 February, 2000 has.
      {{1900, 3, 1, 12, 0, 0}, 1, {1900, 2, 28, 12, 0, 0}},
      {{2000, 3, 1, 12, 0, 0}, 1, {2000, 2, 29, 12, 0, 0}},
      {{2100, 3, 1, 12, 0, 0}, 1, {2100, 2, 28, 12, 0, 0}},
      // The extremes of the setting, some 5.88 million years away.
      {{2004, 3, 15, 10, 30, 0}, INT32_MAX, {-5877607, 9, 5, 10, 30, 0}},
      {{2004, 3, 15, 10, 30, 0}, INT32_MIN, {5881614, 9, 24, 10, 30, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewFileThreshold(c.now, c.days), c.threshold) << c.days;
  }
}

TEST(NewFileThreshold, FromThePlatformClock) {
  FakePlatform platform;  // 15-Mar-2004 10:30
  EXPECT_EQ(NewFileThreshold(platform.Now(), 7), (LocalTime{2004, 3, 8, 10, 30, 0}));
}

TEST(NormaliseLocalTime, CarriesEveryFieldIntoTheNextLarger) {
  struct Case {
    LocalTime in;
    LocalTime out;
  } cases[] = {
      {{2004, 3, 15, 10, 30, 0}, {2004, 3, 15, 10, 30, 0}},
      {{2004, 13, 1, 0, 0, 0}, {2005, 1, 1, 0, 0, 0}},
      {{2004, 0, 1, 0, 0, 0}, {2003, 12, 1, 0, 0, 0}},
      {{2004, -11, 1, 0, 0, 0}, {2003, 1, 1, 0, 0, 0}},
      {{2004, -12, 1, 0, 0, 0}, {2002, 12, 1, 0, 0, 0}},
      {{2004, 2, 30, 0, 0, 0}, {2004, 3, 1, 0, 0, 0}},
      {{2004, 3, 0, 0, 0, 0}, {2004, 2, 29, 0, 0, 0}},
      {{2004, 12, 31, 23, 59, 60}, {2005, 1, 1, 0, 0, 0}},
      {{2004, 1, 1, 0, 0, -1}, {2003, 12, 31, 23, 59, 59}},
      {{2004, 1, 1, -1, -1, 0}, {2003, 12, 31, 22, 59, 0}},
      // Seconds of a whole 32-bit range from the start of 1970.
      {{1970, 1, 1, 0, 0, INT_MAX}, {2038, 1, 19, 3, 14, 7}},
      {{1970, 1, 1, 0, 0, INT_MIN}, {1901, 12, 13, 20, 45, 52}},
      // Beyond the years an int holds: the last or first representable second.
      {{INT_MAX, 12, 31, 23, 59, 59}, {INT_MAX, 12, 31, 23, 59, 59}},
      {{INT_MAX, 12, 31, 23, 59, 60}, {INT_MAX, 12, 31, 23, 59, 59}},
      {{INT_MAX, 13, 1, 0, 0, 0}, {INT_MAX, 12, 31, 23, 59, 59}},
      {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, 12, 31, 23, 59, 59}},
      {{INT_MIN, 1, 1, 0, 0, 0}, {INT_MIN, 1, 1, 0, 0, 0}},
      {{INT_MIN, 0, 1, 0, 0, 0}, {INT_MIN, 1, 1, 0, 0, 0}},
      {{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {INT_MIN, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseLocalTime(c.in), c.out);
  }
}

TEST(HourDifference, WeighsYearsMonthsDaysAndHoursAndIgnoresMinutes) {
  struct Case {
    LocalTime a;
    LocalTime b;
    std::int64_t difference;
  } cases[] = {
      {{2004, 3, 8, 10, 5, 0}, {2004, 3, 8, 10, 30, 0}, 0},
      {{2004, 3, 8, 9, 59, 58}, {2004, 3, 8, 10, 30, 0}, -1},
      {{2004, 3, 10, 9, 15, 20}, {2004, 3, 8, 10, 30, 0}, 47},
      {{2005, 1, 1, 0, 0, 0}, {2004, 12, 31, 23, 59, 59}, 1},
      {{2004, 12, 31, 23, 59, 59}, {2005, 1, 1, 0, 0, 0}, -1},
      {{INT_MAX, 12, 31, 23, 0, 0}, {INT_MIN, 1, 1, 0, 0, 0}, 38345468018687},
      {{INT_MIN, 1, 1, 0, 0, 0}, {INT_MAX, 12, 31, 23, 0, 0}, -38345468018687},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HourDifference(c.a, c.b), c.difference);
  }
}

TEST(IsNewFile, NewFromTheThresholdsClockHourOn) {
  const LocalTime threshold{2004, 3, 8, 10, 30, 0};
  struct Case {
    LocalTime modified;
    bool is_new;
  } cases[] = {
      {{2004, 3, 8, 10, 5, 0}, true},  // 25 minutes before, same clock hour
      {{2004, 3, 8, 10, 59, 59}, true},  {{2004, 3, 8, 9, 59, 58}, false},  // the hour before
      {{2004, 3, 10, 9, 15, 20}, true},  {{2004, 3, 7, 23, 0, 0}, false},
      {{2004, 2, 29, 10, 30, 0}, false}, {{2003, 12, 31, 23, 0, 0}, false},
      {{2090, 1, 1, 0, 0, 0}, true},  // a future time
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNewFile(c.modified, threshold), c.is_new)
        << c.modified.day << " " << c.modified.hour;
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
