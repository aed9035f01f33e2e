/*
 * Feeds findings to a FindingReport and compares the exact text it gives back, so a change of
 * wording, order or indent in the report shows up here. Each test builds its own report; no state
 * is shared between them. The first three read the whole report from Text() at the end, while the
 * last also gathers what the report hands to its printer along the way.
 */
#include "findings/finding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

Finding At(FindingClass id, std::size_t line, const std::string& text,
           const std::string& path = "F") {
  return Finding{id, path, line, text};
}

TEST(FindingReport, PrintsFewFindingsInTheOrderOfTheirLines) {
  FindingReport report({}, false);
  report.Add(At(FindingClass::kMissing, 5, "five"));
  report.Add(At(FindingClass::kCut, 3, "three"));
  report.Add(At(FindingClass::kNoFiles, 0, "whole"));
  report.NextSection();
  report.Add(At(FindingClass::kUnlisted, 0, "later", "dir"));
  EXPECT_EQ(report.Text(),
            "F: warning: whole [no-files]\n"
            "F:3: warning: three [cut]\n"
            "F:5: warning: five [missing]\n"
            "dir: warning: later [unlisted]\n");
  EXPECT_EQ(report.Count(), 4u);
}

TEST(FindingReport, GroupsAClassOfMoreThanTenAndKeepsOnlyWhatItPrints) {
  const std::vector<FindingClass> ignored = {FindingClass::kDuplicate};
  FindingReport report(ignored, false);
  report.Add(At(FindingClass::kCut, 1, "first cut"));
  for (std::size_t line = 2; line <= 1000; ++line) {
    report.Add(At(FindingClass::kMissing, line, "gone " + std::to_string(line)));
    report.Add(At(FindingClass::kDuplicate, line, "again"));
  }
  report.SetGroupText(FindingClass::kMissing, "files are gone; put them back");
  report.Add(At(FindingClass::kCut, 1001, "last cut"));
  EXPECT_EQ(report.Text(),
            "F:1: warning: first cut [cut]\n"
            "F:2: warning: 999 files are gone; put them back [missing]\n"
            "    F:2: gone 2\n"
            "    F:3: gone 3\n"
            "    F:4: gone 4\n"
            "F:1001: warning: last cut [cut]\n");
  EXPECT_EQ(report.Count(), 1001u);
  EXPECT_EQ(report.Ignored(), 999u);
  EXPECT_EQ(report.CountOf(FindingClass::kMissing), 999u);
  // Two cuts and the three findings shown below the group; the other 996 missing ones are only
  // counted.
  EXPECT_EQ(report.Kept().size(), 5u);
}

TEST(FindingReport, GroupsWithTheClassesOwnWordsAndPrintsAllWhenAsked) {
  FindingReport grouped({}, false);
  FindingReport every({}, true);
  // Eleven is one more than kMostUngrouped, the smallest count that groups. Counting down makes
  // each new finding belong before those already kept, so the report must replace them.
  for (std::size_t line = 11; line >= 1; --line) {
    grouped.Add(At(FindingClass::kHeading, line, "h"));
    every.Add(At(FindingClass::kHeading, line, "h"));
  }
  // The first three by their lines, however they came.
  EXPECT_EQ(grouped.Text(),
            "F:1: warning: 11 lines read as headings, which tabulon takes for entries of files it "
            "does not find and leaves out; nothing is lost if they are headings [heading]\n"
            "    F:1: h\n"
            "    F:2: h\n"
            "    F:3: h\n");
  std::string all;
  for (int line = 1; line <= 11; ++line) {
    all += "F:" + std::to_string(line) + ": warning: h [heading]\n";
  }
  EXPECT_EQ(every.Text(), all);
}

TEST(FindingReport, PrintsEveryFindingAsItsPlaceIsSettledOnceItHoldsMany) {
  std::string printed;
  std::size_t prints = 0;
  FindingReport report({}, true, [&](std::string_view text) {
    printed += text;
    ++prints;
  });
  std::string expected;
  // Few findings are held until the end, however settled.
  report.Add(At(FindingClass::kMissing, 1, "m"));
  report.Settled(2);
  EXPECT_EQ(prints, 0u);
  expected += "F:1: warning: m [missing]\n";
  for (std::size_t line = 2; line <= kMostHeld + 100; ++line) {
    report.Settled(line);
    report.Add(At(FindingClass::kCut, line, "c"));
    expected += "F:" + std::to_string(line) + ": warning: c [cut]\n";
  }
  // Past kMostHeld, the lines settled are printed; the one still open is
  // not, nor what came since.
  EXPECT_EQ(prints, 1u);
  EXPECT_EQ(printed + report.Text(), expected);
  EXPECT_LE(report.Kept().size(), 100u);
  EXPECT_TRUE(printed.ends_with("F:" + std::to_string(kMostHeld + 1) + ": warning: c [cut]\n"));
  EXPECT_EQ(report.Count(), kMostHeld + 100);
}

}  // namespace
}  // namespace tabulon
