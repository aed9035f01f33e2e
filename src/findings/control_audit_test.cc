/*
 * Checks the audit's findings word for word, as FormatFinding writes them. Most tests hand a
 * control file's text to Findings, which runs the real reader with the audit as its observer and
 * then calls Finish. Two tests drive the audit themselves: one calls OnLine by hand to play a
 * reader that accepts any colour, the other goes on to UnusedRules after Finish. The expected
 * lists are complete and in line order, so an input line without an entry is a check too: it must
 * give no finding.
 */
#include "findings/control_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

using Lines = std::vector<std::string>;

// The findings of a control file (its text in text mode), each as
// "LINE: TEXT [CLASS]".
Lines Findings(const std::string& text) {
  // Finish must get the very settings that the reader filled, as the colour and quote checks read
  // the values from them.
  Settings settings;
  ControlAudit audit("tabulon.ctl");
  std::string messages;
  // messages is not looked at here: the audit gets the reader's messages through OnMessage.
  ParseControlFile(text, settings, messages, &audit);
  Lines lines;
  for (const Finding& finding : audit.Finish(settings)) {
    // Cuts the path and its colon, the same for all findings, so that what is left starts with the
    // line.
    lines.push_back(FormatFinding(finding).substr(std::string("tabulon.ctl:").size()));
  }
  return lines;
}

TEST(ControlAudit, FindsNothingInAGoodFile) {
  // Holds values close to a finding: 99 is the highest colour allowed, and the last two lines use
  // single bytes outside printable ASCII that must not pass for UTF-8.
  EXPECT_EQ(Findings("; settings\n"
                     "\n"
                     "MaxRows 20 ; rows\n"
                     "UpDownColor 99\n"
                     "Highlight 0 FREE\n"
                     "UpChar \x1E\n"
                     "BorderFillChar \xDB\n"),
            Lines{});
}

TEST(ControlAudit, TellsEveryMessageOfTheReaderWithWhatTabulonDoes) {
  EXPECT_EQ(Findings("MaxRow 20\n"
                     "Colour 3\n"
                     "maxrows abc\n"
                     "MaxRows= 20\n"
                     "MaxRows = 20\n"
                     "Highlight 12\n"
                     "CursorSideSpace 100\n"
                     "MaxColumns 5\n"
                     "Highlight 7 \xE4\xA0\xA9\xAB\n"  // a code page 866 text
                     "Fail \xE4\xA0\xA9\xAB\n"),
            (Lines{
                "1: warning: unknown variable 'MaxRow' (did you mean MaxRows?); tabulon ignores "
                "the line [control-file]",
                "2: warning: unknown variable 'Colour'; tabulon ignores the line [control-file]",
                "3: warning: bad argument 'abc' for variable MaxRows (MaxRows takes 1 to 32767); "
                "the setting keeps its earlier value [control-file]",
                "4: warning: unknown variable 'MaxRows=' (did you mean MaxRows?) (a key and its "
                "value are separated by blanks, not \"=\"); tabulon ignores the line "
                "[control-file]",
                "5: warning: bad argument '= 20' for variable MaxRows (a key and its value are "
                "separated by blanks, not \"=\"); the setting keeps its earlier value "
                "[control-file]",
                "6: warning: bad argument '12' for variable Highlight; the setting keeps its "
                "earlier value [control-file]",
                "8: warning: 5 columns of width 212 exceed a row, using 1 [control-file]",
                "10: warning: unknown variable 'Fail'; tabulon ignores the line [control-file]",
            }));
}

TEST(ControlAudit, ReportsLinesThatTheReaderSkipsWithoutAWord) {
  EXPECT_EQ(Findings("MaxRows=20\n"
                     "maxrow=20\n"
                     "Nonsense=1\n"
                     "MaxRows=\n"
                     "MaxRows\n"
                     "MaxRows   \n"
                     "MaxRows;20\n"
                     "Hello\n"
                     "MaxRow\n"
                     "; MaxRows\n"),
            (Lines{
                "1: warning: \"MaxRows=20\" is skipped: a key and its value are separated by "
                "blanks, not \"=\"; write MaxRows 20 [key-value]",
                "2: warning: \"maxrow=20\" is skipped: a key and its value are separated by "
                "blanks, not \"=\"; write MaxRows 20 [key-value]",
                "3: warning: \"Nonsense=1\" is skipped: a key and its value are separated by "
                "blanks, not \"=\" [key-value]",
                "4: warning: \"MaxRows=\" is skipped: a key and its value are separated by "
                "blanks, not \"=\" [key-value]",
                "5: warning: MaxRows has no value; tabulon skips the line [no-value]",
                "6: warning: MaxRows has no value; tabulon skips the line [no-value]",
                "7: warning: MaxRows has no value; tabulon skips the line [no-value]",
                "8: warning: \"Hello\" is no key and has no value; tabulon skips the line "
                "[no-value]",
                "9: warning: \"MaxRow\" is no key and has no value (did you mean MaxRows?); "
                "tabulon skips the line [no-value]",
            }));
}

TEST(ControlAudit, ReportsListLinesPastTheirListsCapacity) {
  std::string text;
  for (int i = 0; i < 258; ++i) text += "ExcludeFile *." + std::to_string(i) + "\n";  // 1-258
  for (int i = 0; i < 16; ++i) text += "HighlightChars 1 x\n";                        // 259-274
  // The 17th line for 16 entries: 17 - 16 - 1 = 0 lines follow it, so the finding stops at "this
  // line".
  text += "HighlightChars 1 y\n";                                                     // 275
  // Another list still takes its line; one full list has no effect on the next.
  text += "SkipDescLine fine\n";                                                      // 276
  EXPECT_EQ(Findings(text),
            (Lines{
                "257: warning: ExcludeFile holds its 256 entries already; tabulon ignores this "
                "line and the 1 line of ExcludeFile after it [list-full]",
                "275: warning: HighlightChars holds its 16 entries already; tabulon ignores this "
                "line [list-full]",
            }));
}

TEST(ControlAudit, ReportsColoursThatTheReaderRefuses) {
  EXPECT_EQ(Findings("UpDownColor 123\n"
                     "Highlight 100 FREE\n"
                     "HighlightChars -3 0123\n"
                     "UpDownColor 99\n"
                     "FrameTextColor 300\n"),  // written as a plain number
            (Lines{
                "1: warning: bad argument '123' for variable UpDownColor (colours are 0 to 99: the "
                "viewer reads two digits); the setting keeps its earlier value [colour-range]",
                "2: warning: bad argument '100 FREE' for variable Highlight (colours are 0 to 99: "
                "the viewer reads two digits); the setting keeps its earlier value "
                "[colour-range]",
                "3: warning: bad argument '-3 0123' for variable HighlightChars (colours are "
                "0 to 99: the viewer reads two digits); the setting keeps its earlier value "
                "[colour-range]",
            }));
}

// A reader that takes any colour, as an older one does: the audit tells the
// colours as the reader leaves them, the last accepted value of a key and
// the colour of each rule added, on the line that set each.
TEST(ControlAudit, ReportsColoursThatAReaderTakes) {
  // The place in this array, counted from 1, is the line that the expected findings name.
  struct Line {
    const char* key;
    const char* value;
  } lines[] = {
      {"UpDownColor", "123"},
      {"DescColor", "150"},
      {"DescColor", "5"},
      {"FNameSelectedBackground", "-1"},
      {"Highlight", "100 FREE"},
      {"Highlight", "9 fine"},
      {"HighlightChars", "-3 0123"},
      {"FrameTextColor", "300"},  // written as a plain number
  };
  ControlAudit audit("tabulon.ctl");
  long long number = 0;
  for (const Line& line : lines) {
    ++number;
    std::string text = std::string(line.key) + " " + line.value;
    // The read number and the file line are equal, so each line is whole and none counts as a
    // piece of the one before. The last field marks it as accepted, and no OnMessage call comes
    // first, so all colour findings come from Finish.
    audit.OnLine(ControlFileLine{number, static_cast<std::size_t>(number), text, line.key,
                                 line.value, FindSetting(line.key), true});
  }
  Settings settings;
  settings.UpDownColor = 123;
  settings.DescColor = 5;
  settings.FNameSelectedBackground = -1;
  settings.Highlight = {{100, "FREE"}, {9, "fine"}};
  settings.HighlightChars = {{-3, "0123"}};
  settings.FrameTextColor = 300;
  Lines found;
  for (const Finding& finding : audit.Finish(settings)) found.push_back(FormatFinding(finding));
  EXPECT_EQ(found, (Lines{
                       "tabulon.ctl:1: warning: UpDownColor 123 is outside 0 to 99; tabulon writes "
                       "it as \"\\123\", which the viewer, reading two digits, misreads "
                       "[colour-range]",
                       "tabulon.ctl:4: warning: FNameSelectedBackground -1 is outside 0 to 99; "
                       "tabulon writes it as \"%-1\\-1\", which the viewer, reading two digits, "
                       "misreads [colour-range]",
                       "tabulon.ctl:5: warning: the Highlight colour 100 is outside 0 to 99; "
                       "tabulon writes it as \"\\100\", which the viewer, reading two digits, "
                       "misreads [colour-range]",
                       "tabulon.ctl:7: warning: the HighlightChars colour -3 is outside 0 to 99; "
                       "tabulon writes it as \"\\-3\", which the viewer, reading two digits, "
                       "misreads [colour-range]",
                   }));
}

TEST(ControlAudit, ReportsAFileSavedAsUtf8) {
  // "Программа" and the full block in UTF-8; the comment does not count.
  EXPECT_EQ(
      Findings("; \xD0\xBA\xD0\xBE\xD0\xBC\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\n"
               "MaxRows 20\n"
               "Highlight 12 \xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC"
               "\xD0\xB0\n"
               "BorderFillChar \xE2\x96\x88\n"),
      (Lines{"3: warning: the line holds UTF-8, but tabulon reads code page 866: "
             "\"Программа\" is read as \"╨Я╤А╨╛╨│╤А╨░╨╝╨╝╨░\"; convert it with iconv -f "
             "UTF-8 -t CP866 [utf8]",
             "4: warning: the line holds UTF-8, but tabulon reads code page 866: \"█\" is read "
             "as \"тЦИ\"; convert it with iconv -f UTF-8 -t CP866 [utf8]"}));
  // UTF-8 in comments only changes nothing; code page 866 bytes are no UTF-8.
  EXPECT_EQ(Findings("; \xD0\xBA\xD0\xBE\xD0\xBC\nMaxRows 20\n"), Lines{});
  // Bytes above 0x7F alone are no evidence: a lone 0xDB lacks the byte that must follow it in
  // UTF-8, and 0xAD cannot start a character.
  EXPECT_EQ(Findings("BorderFillChar \xDB\nHighlight 1 \xAD\xAE\xA2\xEB\xA9\n"), Lines{});
}

TEST(ControlAudit, ReportsQuotesThatBecomePartOfAText) {
  EXPECT_EQ(Findings("Highlight 11 \"\x8F\xE0\xA0\xA2\xA8\xAB\xA0\"\n"  // "Правила"
                     "HighlightChars 14 \"0123456789\"\n"
                     "SkipDescLine \"Uploaded by\n"
                     "ExcludeFile \"LONGNAME.TXT\"\n"
                     "Replace \"dos\" \"DOS\"\n"
                     "LongDescSequence \" |\"\n"
                     "Highlight 3 \"\"\n"
                     "SkipDescLine say \"hello\"\n"),
            (Lines{
                "1: warning: the quotes of \"Правила\" are part of the Highlight text (quotes mark "
                "a text only in Replace and LongDescSequence), so tabulon colours the text only "
                "where a description holds the quotes too; write Highlight 11 Правила [quoted]",
                "2: warning: the quotes of \"0123456789\" are characters of the HighlightChars set "
                "(quotes mark a text only in Replace and LongDescSequence), so tabulon colours "
                "every \" of a description too; write HighlightChars 14 0123456789 [quoted]",
                "3: warning: the quote before \"Uploaded by\" is part of the SkipDescLine text "
                "(quotes mark a text only in Replace and LongDescSequence), so tabulon drops only "
                "the description lines that hold the quotes too; write SkipDescLine Uploaded by "
                "[quoted]",
                "4: warning: the quotes of \"LONGNAME.TXT\" are part of the ExcludeFile text "
                "(quotes mark a text only in Replace and LongDescSequence), so the mask leaves out "
                "only names that hold them, and no file name does; write ExcludeFile LONGNAME.TXT "
                "[quoted]",
            }));
}

TEST(ControlAudit, ReportsRuleTextsThatMatchedNothingOnTheirLines) {
  Settings settings;
  ControlAudit audit("tabulon.ctl");
  std::string messages;
  ParseControlFile(
      "SkipDescLine Uploaded\n"
      "Highlight 12 FREE\n"
      "; a comment\n"
      "Replace \"dos\" \"DOS\"\n"
      "Highlight 13 \"new\"\n"
      "Replace \"win\" \"Win\"\n",
      settings, messages, &audit);
  audit.Finish(settings);
  RulesUsed used(settings);
  used.replaces[1] = true;
  Lines found;
  for (const Finding& finding : audit.UnusedRules(settings, used, 3)) {
    found.push_back(FormatFinding(finding));
  }
  // The text "new" appears in doubled quotes: its own, which are part of the rule, and those the
  // finding puts around it. The 3 passed in gives the plural "areas".
  EXPECT_EQ(found, (Lines{
                       "tabulon.ctl:1: warning: the SkipDescLine text \"Uploaded\" is in no "
                       "description of the 3 areas audited with this file; it drops no line "
                       "[unused-rule]",
                       "tabulon.ctl:2: warning: the Highlight text \"FREE\" is in no description "
                       "of the 3 areas audited with this file; it colours nothing [unused-rule]",
                       "tabulon.ctl:4: warning: the Replace text \"dos\" is in no description of "
                       "the 3 areas audited with this file; it replaces nothing [unused-rule]",
                       "tabulon.ctl:5: warning: the Highlight text \"\"new\"\" (its quotes "
                       "included) is in no description of the 3 areas audited with this file; it "
                       "colours nothing [unused-rule]",
                   }));
}

TEST(ControlAudit, ReportsLinesReadInPiecesOnTheirLineOfTheFile) {
  // The reads are 255 and 45 bytes. The second is all "x" with no semicolon, so it looks like a
  // key without a value; no such finding may come, as the long line is already told.
  const std::string comment = ";" + std::string(299, 'x');  // 300 bytes: two reads
  EXPECT_EQ(Findings(comment + "\nbogus 1\nMaxRows\n"),
            (Lines{
                "1: warning: the line is longer than 255 bytes; tabulon reads it as 2 lines of "
                "at most 255 bytes each [long-line]",
                "2: warning: unknown variable 'bogus'; tabulon ignores the line [control-file]",
                "3: warning: MaxRows has no value; tabulon skips the line [no-value]",
            }));
}

// The key that makes the row of cells too wide sits on the second piece of
// a long line: the finding names that line of the file.
TEST(ControlAudit, ReportsALayoutSetOnTheSecondPieceOfALongLineOnItsLine) {
  // One byte more or less would move the start of the second piece, and MaxColumns would no longer
  // be read as a key.
  const std::string first_piece = ";" + std::string(254, 'x');  // 255 bytes: one read
  EXPECT_EQ(Findings("CursorSideSpace 100\n" + first_piece + "MaxColumns 5\nbogus 1\n"),
            (Lines{
                "2: warning: the line is longer than 255 bytes; tabulon reads it as 2 lines of "
                "at most 255 bytes each [long-line]",
                "2: warning: 5 columns of width 212 exceed a row, using 1 [control-file]",
                "3: warning: unknown variable 'bogus'; tabulon ignores the line [control-file]",
            }));
}

}  // namespace
}  // namespace tabulon
