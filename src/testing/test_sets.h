// A second set of the three files for the tests of tabulon-view, written
// out by hand beside the three-file example area of golden_set.h.
//
// The tiny set: A.TXT, B.TXT and C.TXT with 1 column, 2 rows and no side
// space, so it has two pages, the up and down markers and a thumb that does
// not fill the bar; description lines of 10 characters.
#ifndef TABULON_TESTING_TEST_SETS_H_
#define TABULON_TESTING_TEST_SETS_H_

#include <string>

namespace tabulon::test_sets {

inline std::string Sp(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

inline std::string BlankRows(int count, const std::string& row) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += row;
  return rows;
}

inline const std::string kTinyNames =
    "A.TXT       \r\n"
    "B.TXT       \r\n"
    "C.TXT       \r\n";

inline const std::string kTinyPages =
    "1\r\n"                          // 1
    "2\r\n"                          // 2
    "12\r\n"                         // 3
    "3\r\n"                          // 4
    "2\r\n"                          // 5
    "%01\\01\\15\r\n"                // 6
    "%01\\01\\14\r\n"                // 7
    "%00\r\n"                        // 8
    "\\07\r\n"                       // 9
    "\\14\r\n"                       // 10
    "\r\n"                           // 11
    "          \r\n"                 // 12
    "0\r\n"                          // 13
    "2\r\n"                          // 14
    "1.4k\r\n"                       // 15
    "  \r\n"                         // 16
    "\\07A.TXT        \\02\xDB\r\n"  // 17
    "\\07B.TXT        \\02\xB2\r\n"  // 18
    "          \\15\x1F\r\n"         // 19
    " \\15\x1E\r\n"                  // 20
    "\\07C.TXT        \\02\xB2\r\n"  // 21
    "\\07             \\02\xDB\r\n"  // 22
    "           \r\n";               // 23

inline const std::string kTinyDescriptions =
    "4\r\n"                                               // 1
    "6\r\n"                                               // 2
    "8\r\n"                                               // 3
    "\\1501-Jan-2004 \\14   100 \r\n"                     // 4
    "0\r\n"                                               // 5
    "\\1501-Jan-2004 \\14   200 \r\n"                     // 6
    "0\r\n"                                               // 7
    "\\1502-Jan-2004\\10\xFE\\14   1\\15.\\142\\15k\r\n"  // 8
    "1\r\n"                                               // 9
    "\\10Tiny file \r\n";                                 // 10

}  // namespace tabulon::test_sets

#endif  // TABULON_TESTING_TEST_SETS_H_
