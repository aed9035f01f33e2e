/*
 * Checks the new-file rule in its three steps: the threshold is taken from a clock time, two times
 * are weighed into an hour difference, and the sign of that difference decides whether a file is
 * new. The tests are tables of literal times, with extreme values to show that the arithmetic does
 * not overflow.
 */
#include "output/new_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "testing/fake_platform.h"
#include "testing/printers.h"

namespace tabulon {

namespace {

// The day may leave its month before it is normalised: 3 March less 7 days is day -4, which
// becomes 25 February in 2004 and 24 February in 2003. With INT32_MIN the day reaches 2147483663,
// more than a 32-bit int holds.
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

// The weights treat a month as 31 days (744 hours) and a year as 12 such months (8928 hours), so
// the result orders times but is not always the elapsed hours. From 31 December 23:59 to 1 January
// 0:00 it is 8928 - 11 * 744 - 30 * 24 - 23 = 1.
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

// Only the sign of the difference counts. For 29 February 10:30 it is -744 + 21 * 24 = -240, so
// the file is not new.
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

}  // namespace
}  // namespace tabulon
