#include "pages/check_descriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

using test_sets::Sp;

// Supplies the names AREA.dsk and AREA.str that the expected messages contain.
const SetPaths kArea = PathsOfSet("AREA");

// Checks descriptions against a header in which desc_line_len alone is set, and returns the
// problems as text. The default of 45 is the width that description lines must have in the tests
// that pass no width of their own.
std::vector<std::string> Messages(const std::string& descriptions, std::optional<int> files,
                                  std::int32_t desc_line_len = 45) {
  StrHeader header;
  header.desc_line_len = desc_line_len;
  std::vector<Problem> problems;
  CheckDescriptions(SplitLines(descriptions).lines, header, files, kArea, problems);
  // Lets the expected lists be written in line order, whatever order the check appends in. The
  // sort is stable, so several problems on one line keep the order in which they were found.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  std::vector<std::string> messages;
  for (const Problem& problem : problems) messages.push_back(FormatProblem(problem, kArea));
  return messages;
}

// Guards against false alarms on a whole set: three files at the default width must give no
// problem at all.
TEST(CheckDescriptions, AreaSetIsInForm) {
  EXPECT_EQ(Messages(ThreeFileArea().descriptions, 3), std::vector<std::string>{});
}

// Two size forms are covered. In bytes, the number is right-aligned in six columns with a space
// after it, up to 1023. With a unit, four columns of whole number are followed by point, tenth
// digit and letter, where point and letter share one colour and the digit returns to that of the
// number: "\14   2\15.\143\15M" shows "   2.3M". Either way the size is 7 characters, which with
// 11 of date and 1 of marker makes an info line of 19.
TEST(CheckDescriptions, InfoLinesInEveryForm) {
  for (const char* info : {
           "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M", "\\1508-Mar-2004 \\14   512 ",
           "\\1529-Feb-2004 \\14     0 ",  // a leap day
           "\\1530-Nov-1979 \\14  1023 ",  // the earliest DOS date
           "\\1531-Dec-2108 \\141023\\15.\\149\\15k", "\\1501-Jan-2000 \\142047\\15.\\149\\15M",
           "\\1501-Jan-2000 \\14   3\\15.\\140\\15G", "\\1501-Jan-2000 \\14   7\\15.\\149\\15E",
           "\\9901-Jan-2000\\00\x01\\99  12\\00.\\993\\00T",  // any colours and marker byte
       }) {
    EXPECT_EQ(Messages("2\r\n" + std::string(info) + "\r\n0\r\n", 1), std::vector<std::string>{})
        << info;
  }
}

// Each line departs from the form in one place and must give one problem. Near misses matter here:
// 1024 bytes is refused although 1023 passes, and 1024.0k is refused although 1023.9k passes. A
// line without its opening escape still counts as the info line of block 1, because it is the
// first line after the index.
TEST(CheckDescriptions, InfoLinesOutOfForm) {
  struct Case {
    const char* info;
    const char* fault;
  } cases[] = {
      {"1510-Mar-2004 \\14   512 ", "does not begin with a colour escape"},
      {"\\1529-Feb-2003 \\14   512 ", "date is not a day in the form DD-Mon-YYYY"},
      {"\\1531-Apr-2004 \\14   512 ", "date is not a day in the form DD-Mon-YYYY"},
      {"\\1500-Apr-2004 \\14   512 ", "date is not a day in the form DD-Mon-YYYY"},
      {"\\1510-mar-2004 \\14   512 ", "date is not a day in the form DD-Mon-YYYY"},
      {"\\1510-Mar-04 \\14   512 ", "date is not a day in the form DD-Mon-YYYY"},
      {"\\1510-Mar-2004x\\14   512 ", "new-file marker is neither a space nor \\NN and a byte"},
      {"\\1510-Mar-2004 14   512 ", "no colour escape before the size"},
      {"\\1510-Mar-2004 \\14  512 ", "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\14  1024 ", "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\14   512", "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\14  0512 ", "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\141024\\15.\\140\\15k",
       "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\14   2\\15.\\143\\15X",
       "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\14   2\\15.\\143\\15M ",
       "size is in neither the form for bytes nor that for units"},
      {"\\1510-Mar-2004 \\14   2\\15.\\153\\15M", "tenth digit is not in the size colour \\14"},
      {"\\1510-Mar-2004 \\14   2\\15.\\143\\14M",
       "unit letter is not in the colour of the point \\15"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages = Messages("2\r\n" + std::string(c.info) + "\r\n0\r\n", 1);
    // ASSERT rather than EXPECT, since messages[0] is read next and an empty list would make that
    // undefined.
    ASSERT_EQ(messages.size(), 1u) << c.info << testing::PrintToString(messages);
    // rfind from position 0 can match at the very start alone, so this is a test of the prefix.
    // What the message says after the fault is left open.
    EXPECT_EQ(
        messages[0].rfind(std::string("AREA.dsk:2: error: info line of block 1: ") + c.fault, 0),
        0u)
        << messages[0];
  }
  // A size in bytes wider than its six columns is in form but too wide.
  EXPECT_EQ(
      Messages("2\r\n\\1510-Mar-2004 \\14-2147483648 \r\n0\r\n", 1),
      std::vector<std::string>{"AREA.dsk:2: error: info line is 24 characters wide; 19 expected"});
}

TEST(CheckDescriptions, ColoursOfTheInfoLinesAgree) {
  std::string descriptions =
      "3\r\n5\r\n"
      "\\1510-Mar-2004\\10\xFE\\14   512 \r\n0\r\n"
      "\\1410-Mar-2004\\10\xFD\\13   2\\12.\\133\\12k\r\n0\r\n";
  EXPECT_EQ(Messages(descriptions, 2),
            (std::vector<std::string>{
                "AREA.dsk:5: error: date colour \"\\14\" differs from \"\\15\" on line 3",
                // The marker bytes show as the characters of the code page.
                "AREA.dsk:5: error: new-file marker \"\\10\xC2\xA4\" differs from "
                "\"\\10\xE2\x96\xA0\" on "
                "line 3",
                "AREA.dsk:5: error: size colour \"\\13\" differs from \"\\14\" on line 3"}));
}

// The description opens with an escape and a valid date, but no size follows it and no line count
// comes after it, so it must stay part of block 1. Its text is 25 characters, and 20 spaces bring
// it to the width of 45, which rules out a width problem too.
TEST(CheckDescriptions, ADescriptionThatLooksLikeADateStartsNoBlock) {
  std::string descriptions =
      "2\r\n\\1508-Mar-2004 \\14   512 \r\n1\r\n"
      "\\1012-Jan-2004 release notes" +
      Sp(20) + "\r\n";
  EXPECT_EQ(Messages(descriptions, 1), std::vector<std::string>{});
}

TEST(CheckDescriptions, IndexAndBlocksOutOfStep) {
  // Two lines, an info line and a count of 0, so consecutive blocks start two lines apart.
  const std::string kBlock = "\\1508-Mar-2004 \\14   512 \r\n0\r\n";
  struct Case {
    std::string descriptions;
    std::optional<int> files;
    std::vector<std::string> messages;
  } cases[] = {
      {"", 1, {"AREA.dsk:1: error: file is empty"}},
      {kBlock,
       1,
       {"AREA.dsk:1: error: expected the index of block line numbers, found "
        "\"\\1508-Mar-2004 \\14   512 \""}},
      {"3\r\n4\r\n" + kBlock, 1, {"AREA.dsk:2: error: index lists 2 blocks; the file holds 1"}},
      {"2\r\n" + kBlock + kBlock,
       2,
       {"AREA.dsk:4: error: block 2 has no index line; the index lists 1"}},
      {"3\r\n5\r\n" + kBlock + kBlock,
       1,
       {"AREA.dsk:5: error: blocks from here on (2 in all) are beyond the 1 file of the pages in "
        "AREA.str"}},
      {"2\r\n" + kBlock,
       2,
       {"AREA.dsk:4: error: file ends after 1 block; the pages in AREA.str name 2 files"}},
      {"2\r\n\\1508-Mar-2004 \\14   512 \r\n",
       1,
       {"AREA.dsk:3: error: file ends before the line count of block 1"}},
      {"2\r\n\\1508-Mar-2004 \\14   512 \r\nnone\r\n",
       1,
       {"AREA.dsk:3: error: line count of block 1: expected a number, found \"none\""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Messages(c.descriptions, c.files), c.messages)
        << testing::PrintToString(c.descriptions);
  }
}

// count colour runs of one byte each, "\10a\11b\10a...", 4 bytes a run.
std::string Runs(int count) {
  // Adjacent runs differ in colour, and each adds one character of width for its 4 bytes, so a
  // line can reach the bound of 255 bytes while far narrower than the header asks.
  std::string line;
  for (int i = 0; i < count; ++i) line += i % 2 == 0 ? "\\10a" : "\\11b";
  return line;
}

// Width counts characters without their escapes. A line short by 3 for each escape after the
// opening one is a warning: "Colour " and " here" make 12, plus 30 spaces is 42, which is 45 less
// the 3 bytes of one \NN. Short by 3 with no such escape, or by 1 beside one, is an error. Being
// short is also excused when the line has no room left under 255 bytes, which 251 bytes still
// have.
TEST(CheckDescriptions, WidthsTellErrorsFromWhatTheFormatterWrites) {
  struct Case {
    const char* what;
    std::int32_t width;  // of the empty description line
    std::vector<std::string> lines;
    std::vector<std::string> messages;
  } cases[] = {
      {"text that reads as a colour escape",
       45,
       {"\\10Colour \\15 here" + Sp(30)},
       {"AREA.dsk:4: warning: description line is 42 characters wide; the empty description "
        "line on line 12 of AREA.str has 45: the text of the description holds 1 \\NN that "
        "reads as a colour escape"}},
      {"three of them, one right after the opening escape",
       45,
       {"\\10\\15a\\11b\\07c" + Sp(33)},
       {"AREA.dsk:4: warning: description line is 36 characters wide; the empty description "
        "line on line 12 of AREA.str has 45: the text of the description holds 3 \\NN that "
        "read as colour escapes"}},
      {"3 short without an escape after the first",
       45,
       {"\\10abc" + Sp(39)},
       {"AREA.dsk:4: error: description line is 42 characters wide; the empty description line "
        "on line 12 of AREA.str has 45"}},
      {"1 short beside an escape",
       45,
       {"\\10a\\11b" + Sp(42)},
       {"AREA.dsk:4: error: description line is 44 characters wide; the empty description line "
        "on line 12 of AREA.str has 45"}},
      {"wider",
       45,
       {"\\10" + Sp(46)},
       {"AREA.dsk:4: error: description line is 46 characters wide; the empty description line "
        "on line 12 of AREA.str has 45"}},
      // 63 runs take 252 bytes: a 64th escape and byte would pass 255.
      {"cut at the bound by its escapes",
       100,
       {Runs(63)},
       {"AREA.dsk:4: warning: description line is 63 characters wide; the empty description "
        "line on line 12 of AREA.str has 100: the line was cut at its bound of 255 bytes"}},
      {"cut at the bound by its text",
       255,
       {"\\10" + std::string(252, 'x')},
       {"AREA.dsk:4: warning: description line is 252 characters wide; the empty description "
        "line on line 12 of AREA.str has 255: the line was cut at its bound of 255 bytes"}},
      // 251 bytes leave room for another escape and byte.
      {"short of the bound",
       100,
       {Runs(62) + "zzz"},
       {"AREA.dsk:4: error: description line is 65 characters wide; the empty description line "
        "on line 12 of AREA.str has 100"}},
      // Lines that neither are cut nor padded; told once, at the first.
      {"negative DescLineLen",
       0,
       {"", "\\10abc", "\\10de"},
       {"AREA.dsk:5: warning: description line is 3 characters wide; the empty description "
        "line on line 12 of AREA.str has 0, as with a negative DescLineLen, which neither cuts "
        "nor pads the lines; the widths of the lines are not checked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The line count is taken from the case itself, so index and count are in step and the widths
    // are all that can be at fault.
    std::string descriptions =
        "2\r\n\\1508-Mar-2004 \\14   512 \r\n" + std::to_string(c.lines.size()) + "\r\n";
    for (const std::string& line : c.lines) descriptions += line + "\r\n";
    EXPECT_EQ(Messages(descriptions, 1, c.width), c.messages);
  }
}

}  // namespace
}  // namespace tabulon
