/*
 * Checks DialectPrefix alone and then the whole finding texts that DialectGroups builds from calls
 * to Continued and Add. The line numbers and counts in each test are chosen to steer Findings into
 * one of its branches: a new sequence proposed, the present one kept, or no proposal at all. The
 * texts are compared nearly always in full, so a change of wording in the report helpers shows
 * here too.
 */
#include "findings/dialect_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

// The findings, each as "LINE: TEXT".
std::vector<std::string> Told(const DialectGroups& groups) {
  std::vector<std::string> told;
  for (const DialectGroups::Told& finding : groups.Findings()) {
    told.push_back(std::to_string(finding.line) + ": " + finding.text);
  }
  return told;
}

using Lines = std::vector<std::string>;

TEST(DialectPrefix, TakesBlanksTabsAndOneMark) {
  EXPECT_EQ(DialectPrefix("   | more"), "   |");
  EXPECT_EQ(DialectPrefix("\t\tmore"), "\t\t");
  // Only the first ">" belongs to the prefix; the rest is text of the line.
  EXPECT_EQ(DialectPrefix(" >>>> FREEWARE"), " >");
  // This line and the next have nothing after the prefix, so there is no text to continue a
  // description.
  EXPECT_EQ(DialectPrefix("   "), "");
  EXPECT_EQ(DialectPrefix(" |"), "");
  EXPECT_EQ(DialectPrefix("none"), "");
}

// The groups hold 4, 3 and 1 lines against 2 that the present sequence reads. The 4 win, the 3
// become an alternative without a finding of their own, and the single line stays below kProposed
// and gets no proposal.
TEST(DialectGroups, ProposesTheOneSequenceThatReadsTheMostLines) {
  const std::string sequence = " >";
  DialectGroups groups(sequence);
  groups.Continued();
  groups.Continued();
  for (std::size_t line : {10, 12, 14, 16}) groups.Add(line, "   | text");
  for (std::size_t line : {20, 22, 24}) groups.Add(line, "\t\ttext");
  groups.Add(30, "             >>>> FREEWARE");
  EXPECT_EQ(Told(groups),
            (Lines{
                "10: 4 lines after a description begin with \"   |\", not with LongDescSequence "
                "\" >\"; tabulon reads them as ordinary lines and drops them; write "
                "LongDescSequence \"   |\" \xE2\x80\x94 three blanks and \"|\", which reads the "
                "most lines; instead, LongDescSequence \" >\" reads 2 lines now and "
                "LongDescSequence \"[09][09]\" would read 3 lines (from line 20); or run "
                "tabulon-mend --only dialect",
                "30: 1 line after a description begins with \"             >\", not with "
                "LongDescSequence \" >\"; tabulon reads it as an ordinary line and drops it; or "
                "run tabulon-mend --only dialect",
            }));
}

TEST(DialectGroups, CountsRunsOfBlanksAndTabsInTheLineToWrite) {
  const std::string sequence = " >";
  DialectGroups blanks(sequence);
  for (std::size_t line : {3, 4, 5}) blanks.Add(line, std::string(31 + line % 3, ' ') + "text");
  // ASSERT stops the test here if there is no finding, before the next statement indexes the first
  // one.
  ASSERT_EQ(blanks.Findings().size(), 1u);
  EXPECT_EQ(blanks.Findings()[0].text,
            "3 lines after a description begin with 31 to 33 blanks, not with LongDescSequence "
            "\" >\"; tabulon reads them as ordinary lines and drops them; write LongDescSequence "
            "\"" +
                std::string(31, ' ') +
                "\" \xE2\x80\x94 31 blanks, which reads the most lines; or run tabulon-mend --only "
                "dialect");
  DialectGroups tabs(sequence);
  for (std::size_t line : {3, 4, 5}) tabs.Add(line, "\t\ttext");
  // The line to write holds the raw tabs, so that it can be copied into a control file, where a
  // quoted prefix would show them as "[09]".
  EXPECT_NE(tabs.Findings()[0].text.find("write LongDescSequence \"\t\t\" \xE2\x80\x94 two tabs"),
            std::string::npos);
}

// Five lines read now outweigh a group of three, so the text advises changing the lines and not
// the setting.
TEST(DialectGroups, KeepsThePresentSequenceWhenItReadsMore) {
  const std::string sequence = " >";
  DialectGroups groups(sequence);
  for (int i = 0; i < 5; ++i) groups.Continued();
  for (std::size_t line : {10, 12, 14}) groups.Add(line, "+text");
  EXPECT_EQ(Told(groups),
            (Lines{"10: 3 lines after a description begin with \"+\", not with LongDescSequence "
                   "\" >\"; tabulon reads them as ordinary lines and drops them; LongDescSequence "
                   "\" >\" reads more lines (5): begin these with \" >\" instead; or run "
                   "tabulon-mend --only dialect"}));
}

TEST(DialectGroups, TellsWhyALineOfThePresentSequenceNoLongerContinues) {
  // After LongDescSequence "   |" was set: a " >" line ends the
  // description, so the "   |" line after it continues nothing.
  const std::string sequence = "   |";
  DialectGroups groups(sequence);
  EXPECT_TRUE(groups.LooksContinued("   | more"));
  // The line does not begin with the present sequence but has a blank and a mark of its own.
  EXPECT_TRUE(groups.LooksContinued(" >old"));
  EXPECT_FALSE(groups.LooksContinued("ARC.ZIP"));
  groups.Add(4, " >old");
  // Its prefix "   |" equals the sequence, so the line lands in broken_ and not in a dialect
  // group, and its finding carries no suggestion to run tabulon-mend.
  groups.Add(5, "   | more");
  EXPECT_EQ(Told(groups),
            (Lines{"4: 1 line after a description begins with \" >\", not with LongDescSequence "
                   "\"   |\"; tabulon reads it as an ordinary line and drops it; or run "
                   "tabulon-mend --only dialect",
                   "5: 1 line begins with LongDescSequence \"   |\" but continues no description: "
                   "the line before it ended the description; tabulon reads it as an ordinary "
                   "line and drops it"}));
}

}  // namespace
}  // namespace tabulon
