#include "base/calendar.h"

#include <gtest/gtest.h>

#include <climits>

#include "testing/printers.h"

namespace tabulon {
namespace {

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
      // The last day of each kind of month stays, the day after it carries.
      {{2004, 2, 29, 23, 59, 59}, {2004, 2, 29, 23, 59, 59}},
      {{2003, 2, 29, 0, 0, 0}, {2003, 3, 1, 0, 0, 0}},
      {{2000, 2, 29, 0, 0, 0}, {2000, 2, 29, 0, 0, 0}},
      {{1900, 2, 29, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}},
      {{-4, 2, 29, 0, 0, 0}, {-4, 2, 29, 0, 0, 0}},
      {{-100, 2, 29, 0, 0, 0}, {-100, 3, 1, 0, 0, 0}},
      {{2004, 4, 30, 0, 0, 0}, {2004, 4, 30, 0, 0, 0}},
      {{2004, 4, 31, 0, 0, 0}, {2004, 5, 1, 0, 0, 0}},
      {{2004, 12, 31, 0, 0, 0}, {2004, 12, 31, 0, 0, 0}},
      {{2004, 11, 31, 0, 0, 0}, {2004, 12, 1, 0, 0, 0}},
      {{2004, 1, 1, 24, 0, 0}, {2004, 1, 2, 0, 0, 0}},
      {{2004, 1, 1, 0, 60, 0}, {2004, 1, 1, 1, 0, 0}},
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

}  // namespace
}  // namespace tabulon
