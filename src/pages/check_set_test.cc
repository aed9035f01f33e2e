/*
 * Damages consistent sets held in memory and compares what CheckSet reports with the exact places
 * or messages expected. Most cases are rows of a table: a function edits a new copy of the AREA
 * set, Check runs on it, and Locations or Messages turns the result into strings. Comparing whole
 * vectors means that a problem too many fails a case just as a missing one does. The last tests
 * cover size units, a broken header and extreme numbers.
 */
#include "pages/check_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

using test_sets::Sp;

// Gives the messages their file names; the bytes checked come from a Set, so no file of this name
// has to exist.
const SetPaths kArea = PathsOfSet("AREA");

// Each object starts as its own copy of the consistent set, so an edit made for one case cannot
// reach the next.
struct Set {
  std::string names = ThreeFileArea().names;
  std::string pages = ThreeFileArea().pages;
  std::string descriptions = ThreeFileArea().descriptions;
};

CheckResult Check(const Set& set) {
  return CheckSet(SetBytes{set.names, set.pages, set.descriptions}, kArea);
}

// "AREA.str:17" for each problem.
std::vector<std::string> Locations(const CheckResult& result) {
  std::vector<std::string> locations;
  for (const Problem& problem : result.problems) {
    std::string text = FormatProblem(problem, kArea);
    // The cut is at the first colon that a blank follows. In "AREA.str:17: error: ..." the colon
    // before 17 has none, so the line number stays.
    locations.push_back(text.substr(0, text.find(": ")));
  }
  return locations;
}

std::vector<std::string> Messages(const CheckResult& result) {
  std::vector<std::string> messages;
  for (const Problem& problem : result.problems) messages.push_back(FormatProblem(problem, kArea));
  return messages;
}

// Replaces the one occurrence of from in text.
void Edit(std::string& text, const std::string& from, const std::string& to) {
  // The text must occur exactly once, or the edit could hit another line than the one the case
  // expects. A failed ASSERT leaves this function but not the caller: the test is marked as failed
  // and goes on with the text unedited.
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from << " occurs twice";
  text.replace(at, from.size(), to);
}

TEST(CheckSet, ExampleSetsAreConsistent) {
  CheckResult area = Check(Set{});
  EXPECT_EQ(Messages(area), std::vector<std::string>{});
  EXPECT_EQ(area.files, 3);
  EXPECT_EQ(area.pages, 1);

  // The second set covers what AREA does not: its three files are spread over two pages.
  SetPaths tiny_paths = PathsOfSet("TINY");
  CheckResult tiny =
      CheckSet(SetBytes{test_sets::kTinyNames, test_sets::kTinyPages, test_sets::kTinyDescriptions},
               tiny_paths);
  EXPECT_EQ(Messages(tiny), std::vector<std::string>{});
  EXPECT_EQ(tiny.files, 3);
  EXPECT_EQ(tiny.pages, 2);
}

// The locations are the complete list in sorted order. As make is a plain function pointer, its
// lambda can capture nothing and takes longer texts from the constants below.
struct Fault {
  const char* what;
  void (*make)(Set&);
  std::vector<std::string> locations;
};

// An escape is a backslash and two digits, so \142 is colour 14 followed by the character 2.
// Without the escapes 18 characters remain, and the 27 blanks bring the line to the 45 of the
// empty description line in the header.
const std::string kAlphaSecondLine = "\\10  v\\142\\10.\\145 \\10for DOS/Win" + Sp(27) + "\r\n";
// A page can hold several such rows, and Edit accepts a single match. The cases therefore search
// for this row together with the 27 blanks that begin the bottom line, which picks out the last
// one.
const std::string kBlankRow = "\\07" + Sp(29) + "\\02\xDB\r\n";

const Fault kFaults[] = {
    {"file count one too many",
     [](Set& s) { Edit(s.pages, "14\r\n3\r\n1\r\n", "14\r\n4\r\n1\r\n"); },
     {"AREA.str:4"}},
    {"page count one too many",
     [](Set& s) { Edit(s.pages, "14\r\n3\r\n1\r\n", "14\r\n3\r\n2\r\n"); },
     {"AREA.str:5"}},
    {"line count of a block one too many",
     [](Set& s) { Edit(s.descriptions, "k\r\n0\r\n", "k\r\n1\r\n"); },
     {"AREA.dsk:12"}},
    {"line count of a block one too few",
     [](Set& s) { Edit(s.descriptions, "M\r\n2\r\n", "M\r\n1\r\n"); },
     {"AREA.dsk:5"}},
    // The index still counts the lost line, so blocks 2 and 3 begin a line
    // earlier than it says.
    {"block too short",
     [](Set& s) { Edit(s.descriptions, kAlphaSecondLine, ""); },
     {"AREA.dsk:2", "AREA.dsk:3", "AREA.dsk:5"}},
    {"index line pointing past its block",
     [](Set& s) { Edit(s.descriptions, "4\r\n8\r\n11\r\n", "4\r\n9\r\n11\r\n"); },
     {"AREA.dsk:2"}},
    {"names out of step",
     [](Set& s) { s.names = "ALPHA.ARJ   \r\nGAMMA.ZIP   \r\nBETA.TXT    \r\n"; },
     {"AREA.nmf:2", "AREA.nmf:3"}},
    {"name missing from the name list",
     [](Set& s) { s.names = "ALPHA.ARJ   \r\nBETA.TXT    \r\n"; },
     {"AREA.nmf:3"}},
    {"name list one name too long", [](Set& s) { s.names += "DELTA.DOC   \r\n"; }, {"AREA.nmf:4"}},
    {"name not padded to 12",
     [](Set& s) { Edit(s.names, "BETA.TXT    ", "BETA.TXT   "); },
     {"AREA.nmf:2"}},
    // Lines 17 to 29 are the 13 rows left; the bottom line follows at once.
    {"page with a missing row",
     [](Set& s) { Edit(s.pages, kBlankRow + Sp(27), Sp(27)); },
     {"AREA.str:30"}},
    {"page with a row too many",
     [](Set& s) { Edit(s.pages, kBlankRow + Sp(27), kBlankRow + kBlankRow + Sp(27)); },
     {"AREA.str:31"}},
    {"LF without CR",
     [](Set& s) { Edit(s.pages, "\\02\xDB\r\n\\07 G", "\\02\xDB\n\\07 G"); },
     {"AREA.str:17"}},
    {"last line without its line end",
     [](Set& s) { s.descriptions.resize(s.descriptions.size() - 2); },
     {"AREA.dsk:12"}},
    {"cell shifted by one column",
     [](Set& s) {
       // One blank is added before the name and one is taken away after it, so the row keeps its
       // width and only the position is wrong. The name cut from the cell then no longer equals
       // the one in the name list, hence the second problem, in AREA.nmf.
       Edit(s.pages, "  BETA.TXT", "   BETA.TXT");
       Edit(s.pages, "TXT      \\02", "TXT     \\02");
     },
     {"AREA.nmf:2", "AREA.str:17"}},
    {"row of the wrong colour",
     [](Set& s) { Edit(s.pages, "\\07 GAMMA", "\\03 GAMMA"); },
     {"AREA.str:18"}},
    {"description line one character short",
     [](Set& s) { Edit(s.descriptions, "\xE2" + Sp(32), "\xE2" + Sp(31)); },
     {"AREA.dsk:10"}},
    {"info line without the blank after a size in bytes",
     [](Set& s) { Edit(s.descriptions, "512 \r\n", "512\r\n"); },
     {"AREA.dsk:8"}},
    {"info line with a day that does not exist",
     [](Set& s) { Edit(s.descriptions, "10-Mar-2004", "31-Apr-2004"); },
     {"AREA.dsk:4"}},
    {"new-file marker of another colour",
     [](Set& s) { Edit(s.descriptions, "08-Mar-2004\\10", "08-Mar-2004\\12"); },
     {"AREA.dsk:8"}},
    {"selected template with two colours for its background",
     [](Set& s) { Edit(s.pages, "%01\\01 \\15", "%01\\02 \\15"); },
     {"AREA.str:6"}},
    {"text after a selected name ending on another background",
     [](Set& s) { Edit(s.pages, " %00\r\n", " %01\r\n"); },
     {"AREA.str:8"}},
    {"tagged-name colour that differs between its two templates",
     [](Set& s) { Edit(s.pages, "\\14 \r\n \r\n", "\\13 \r\n \r\n"); },
     {"AREA.str:10"}},
    {"empty description line of another width",
     [](Set& s) { Edit(s.pages, "\r\n" + Sp(45) + "\r\n", "\r\n" + Sp(44) + "\r\n"); },
     {"AREA.dsk:6", "AREA.dsk:7", "AREA.dsk:10"}},
    {"size total in no known form", [](Set& s) { Edit(s.pages, "2.3M", "2.3X"); }, {"AREA.str:15"}},
    {"top line of the first page with an up marker",
     [](Set& s) { Edit(s.pages, "2.3M\r\n  \r\n", "2.3M\r\n \\15\x1E\r\n"); },
     {"AREA.str:16"}},
    {"byte 0x1A inside a file",
     [](Set& s) { Edit(s.names, "GAMMA.ZIP   \r\n", "GAMMA.ZIP   \r\n\x1A junk"); },
     {"AREA.nmf:4"}},
};

TEST(CheckSet, EachFaultIsFoundInItsFileAndLine) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.what);
    Set set;
    fault.make(set);
    CheckResult result = Check(set);
    // On failure the full messages are printed, since the locations alone do not tell which check
    // spoke.
    EXPECT_EQ(Locations(result), fault.locations) << testing::PrintToString(Messages(result));
    for (const Problem& problem : result.problems) EXPECT_EQ(problem.severity, Severity::kError);
  }
}

TEST(CheckSet, MessagesSayWhatIsWrong) {
  struct Case {
    const char* what;
    void (*make)(Set&);
    std::vector<std::string> messages;
  } cases[] = {
      {"file count",
       [](Set& s) { Edit(s.pages, "14\r\n3\r\n1\r\n", "14\r\n4\r\n1\r\n"); },
       {"AREA.str:4: error: number of files is 4, but the pages name 3"}},
      {"block too short",
       [](Set& s) { Edit(s.descriptions, kAlphaSecondLine, ""); },
       {"AREA.dsk:2: error: index says block 2 begins on line 8; it begins on line 7",
        "AREA.dsk:3: error: index says block 3 begins on line 11; it begins on line 10",
        "AREA.dsk:5: error: block 1 holds 1 description line; its count says 2"}},
      {"names out of step",
       [](Set& s) { s.names = "ALPHA.ARJ   \r\nGAMMA.ZIP   \r\nBETA.TXT    \r\n"; },
       {"AREA.nmf:2: error: name \"GAMMA.ZIP   \" differs from \"BETA.TXT    \" in cell 2 of "
        "AREA.str:17",
        "AREA.nmf:3: error: name \"BETA.TXT    \" differs from \"GAMMA.ZIP   \" in cell 1 of "
        "AREA.str:18"}},
      {"missing row",
       [](Set& s) { Edit(s.pages, kBlankRow + Sp(27), Sp(27)); },
       {"AREA.str:30: error: page 1 has 13 rows; a page has 14"}},
      {"LF without CR",
       [](Set& s) { Edit(s.pages, "\\02\xDB\r\n\\07 G", "\\02\xDB\n\\07 G"); },
       {"AREA.str:17: error: line ends in LF without CR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set set;
    c.make(set);
    EXPECT_EQ(Messages(Check(set)), c.messages);
  }
}

TEST(CheckSet, SizesOfSeveralGibibytesTakeTheirUnits) {
  Set set;
  // Without its colours the size reads 2.3M before and 3.0G after, as \140 is colour 14 and the
  // digit 0. The size total in the pages is edited to the same value.
  Edit(set.descriptions, "   2\\15.\\143\\15M", "   3\\15.\\140\\15G");
  Edit(set.pages, "2.3M", "3.0G");
  EXPECT_EQ(Messages(Check(set)), std::vector<std::string>{});
  // Works on the text already edited above. A lower-case g is not accepted as the unit, which
  // shows that the clean result before it was not for want of a check.
  Edit(set.descriptions, "   3\\15.\\140\\15G", "   3\\15.\\140\\15g");
  EXPECT_EQ(Locations(Check(set)), std::vector<std::string>{"AREA.dsk:4"});
}

TEST(CheckSet, MissingOrBrokenHeaderIsReported) {
  Set set;
  // Three lines are fewer than the header's 15, so the set counts as having no pages. The three
  // names in the name list therefore bring no complaint about their number, and just the two
  // header problems remain.
  set.pages = "2\r\n14\r\nwide\r\n";
  std::vector<std::string> messages = Messages(Check(set));
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "AREA.str:3: error: characters per name cell: expected a number, found \"wide\"",
                "AREA.str:4: error: file ends in the header after 3 lines; the header has 15"}));
}

TEST(CheckSet, HostileNumbersDoNotOverflow) {
  // Huge rows and columns, a row wider than 255, and page counts far beyond
  // the lines present.
  for (const char* header :
       {"2147483647\r\n2147483647\r\n2147483646\r\n2147483647\r\n",
        "1\r\n2147483647\r\n12\r\n2147483647\r\n", "-2147483648\r\n-1\r\n0\r\n-7\r\n"}) {
    Set set;
    std::size_t end_of_counts = set.pages.find("1\r\n%01");
    set.pages = header + set.pages.substr(end_of_counts);
    CheckResult result = Check(set);
    // Which problems are found is left open. The point is that the check comes to its end with
    // values at the limits of a 32-bit int, where a sum or a product would overflow, and does not
    // take them for consistent.
    EXPECT_FALSE(result.problems.empty()) << header;
  }
}

}  // namespace
}  // namespace tabulon
