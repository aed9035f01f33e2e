// Sets of the three files for the tests of tabulon-view, written out by hand.
//
// The area set: ALPHA.ARJ (2,500,000 bytes, new, two description lines),
// BETA.TXT (512 bytes, new, one line) and GAMMA.ZIP (5,000 bytes, not new, no
// line), with the default settings: 2 columns, 14 rows, side space 1, lines
// of 45 characters.
//
// The tiny set: A.TXT, B.TXT and C.TXT with 1 column, 2 rows and no side
// space, so it has two pages, the up and down markers and a thumb that does
// not fill the bar; description lines of 10 characters.
#ifndef TABULON_VIEW_TEST_SETS_H_
#define TABULON_VIEW_TEST_SETS_H_

#include <string>

namespace tabulon::test_sets {

inline std::string Sp(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

inline std::string BlankRows(int count, const std::string& row) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += row;
  return rows;
}

inline const std::string kAreaNames =
    "ALPHA.ARJ   \r\n"
    "BETA.TXT    \r\n"
    "GAMMA.ZIP   \r\n";

inline const std::string kAreaPages =
    "2\r\n"             // 1
    "14\r\n"            // 2
    "14\r\n"            // 3
    "3\r\n"             // 4
    "1\r\n"             // 5
    "%01\\01 \\15\r\n"  // 6
    "%01\\01 \\14\r\n"  // 7
    " %00\r\n"          // 8
    "\\07 \r\n"         // 9
    "\\14 \r\n"         // 10
    " \r\n"             // 11
    + Sp(45) +
    "\r\n"                                           // 12
    "0\r\n"                                          // 13
    "2\r\n"                                          // 14
    "2.3M\r\n"                                       // 15
    "  \r\n"                                         // 16
    "\\07 ALPHA.ARJ     BETA.TXT      \\02\xDB\r\n"  // 17
    "\\07 GAMMA.ZIP" +
    Sp(19) + "\\02\xDB\r\n"                            // 18
    + BlankRows(12, "\\07" + Sp(29) + "\\02\xDB\r\n")  // 19 to 30
    + Sp(27) + "\r\n";                                 // 31

inline const std::string kAreaDescriptions =
    "4\r\n"                                               // 1
    "8\r\n"                                               // 2
    "11\r\n"                                              // 3
    "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M\r\n"  // 4
    "2\r\n"                                               // 5
    "\\10Packer for DOS/Win, makes \\145 \\11Z\\13IP \\10files" +
    Sp(8) +  // 6
    "\r\n"
    "\\10  v\\142\\10.\\145 \\10for DOS/Win" +
    Sp(27) +
    "\r\n"                                    // 7
    "\\1508-Mar-2004\\10\xFE\\14   512 \r\n"  // 8
    "1\r\n"                                   // 9
    "\\10Readme \\14\x8F\xE0\xA8\xA2\xA5\xE2" +
    Sp(32) +
    "\r\n"                                         // 10
    "\\1508-Mar-2004 \\14   4\\15.\\148\\15k\r\n"  // 11
    "0\r\n";                                       // 12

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

#endif  // TABULON_VIEW_TEST_SETS_H_
