/*
 * Feeds control file text to the parser and compares both outcomes, the message text byte for byte
 * and the whole Settings record, with what a case expects. The tests of ParseControlFile hand over
 * text in memory and start from a fresh Settings, because that function neither sets defaults nor
 * computes derived values. Expected records are written as changes to a second fresh Settings, so
 * a line that disturbs an unrelated setting fails too. The tests of ReadControlFile mostly go
 * through a fake platform's file, which adds the text mode reading, the reset to defaults and the
 * derived values.
 */
#include "config/control_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"
#include "testing/printers.h"

namespace tabulon {
namespace {

using namespace std::string_literals;

// One row of a table for RunCases. The text is a std::string and not a C string so that it can
// carry a NUL byte inside it. An empty change means that the record must come out exactly as it
// went in.
struct ParseCase {
  const char* what;
  std::string text;                       // the control file in text mode
  std::string messages;                   // everything reported, in order
  std::function<void(Settings&)> change;  // what differs from the defaults
};

// Runs the cases independently: a new record and a new message string for each, so no case sees
// the values another one set. The checks are EXPECT and not ASSERT, so a failing case is named by
// its what and the later ones still run.
void RunCases(const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    Settings settings;
    std::string messages;
    ParseControlFile(c.text, settings, messages);
    EXPECT_EQ(messages, c.messages) << c.what;
    Settings expected;
    // Calling an empty std::function throws, so kNoChange has to be tested for before the call.
    if (c.change) c.change(expected);
    EXPECT_EQ(settings, expected) << c.what;
  }
}

const auto kNoChange = std::function<void(Settings&)>();

// The key ends at white space, but a blank or tab must follow it directly. In "MaxRows \v20" the
// blank meets that rule and the value is "\v20", which still reads as 20. In "MaxRows 2 0" the
// value is "2 0" and the number stops at the inner blank, giving 2. Of two good lines for a key
// the later wins, while a bad later line leaves the earlier value standing.
TEST(ParseControlFile, SplitsKeyAndValue) {
  RunCases({
      {"lower case key", "maxrows 20\n", "", [](Settings& s) { s.MaxRows = 20; }},
      {"upper case key", "MAXROWS 20\n", "", [](Settings& s) { s.MaxRows = 20; }},
      {"blanks, tab and comment", "  MaxRows\t20 ; twenty rows\n", "",
       [](Settings& s) { s.MaxRows = 20; }},
      {"leading white space of every kind", "\v\f\t MaxRows 20\n", "",
       [](Settings& s) { s.MaxRows = 20; }},
      {"run of blanks and tabs", "MaxRows \t \t20\n", "", [](Settings& s) { s.MaxRows = 20; }},
      {"value beginning with other white space", "MaxRows \v20\n", "",
       [](Settings& s) { s.MaxRows = 20; }},
      {"no line end", "MaxRows 20", "", [](Settings& s) { s.MaxRows = 20; }},
      {"inner blanks in the value", "MaxRows 2 0\n", "", [](Settings& s) { s.MaxRows = 2; }},
      {"key given twice", "MaxRows 20\nMaxRows 30\n", "", [](Settings& s) { s.MaxRows = 30; }},
      {"second value bad", "MaxRows 20\nMaxRows x\n",
       "! ERROR in line 2: bad argument 'x' for variable MaxRows\n",
       [](Settings& s) { s.MaxRows = 20; }},
      {"several keys", "MaxRows 20\nDescColor 3\nUpChar ^\n", "",
       [](Settings& s) {
         s.MaxRows = 20;
         s.DescColor = 3;
         s.UpChar = '^';
       }},
      {"bytes after a NUL are not seen", "MaxRows 20\0 junk\nDescColor 3\n"s, "",
       [](Settings& s) {
         // The s suffix on the literal keeps the NUL and the bytes after it in the text; as a
         // plain C string it would end at "20". The DescColor line shows that the NUL hides the
         // rest of its own line but not the lines below.
         s.MaxRows = 20;
         s.DescColor = 3;
       }},
  });
}

// A line without a value is dropped before its key is looked up, which is why even "Bogus" alone
// gives no message. "MaxRows=20" is a single word, so it is a key without a value. In
// "MaxRows\f20" the form feed ends the key, but no blank or tab follows it. In "MaxRows ;20" the
// comment is cut first, and the blanks then run to the end of the line.
TEST(ParseControlFile, SkipsLinesWithoutKeyAndValueSilently) {
  RunCases({
      {"empty file", "", "", kNoChange},
      {"comment line", "; MaxRows 20\n", "", kNoChange},
      {"blank lines", "\n   \n\t\n", "", kNoChange},
      {"equals sign after the key", "MaxRows=20\n", "", kNoChange},
      {"key alone", "MaxRows\n", "", kNoChange},
      {"key alone at the end", "MaxRows", "", kNoChange},
      {"key and blanks", "MaxRows   \n", "", kNoChange},
      {"key and comment", "MaxRows ;20\n", "", kNoChange},
      {"key directly before the comment", "MaxRows;20\n", "", kNoChange},
      {"key and form feed", "MaxRows\f20\n", "", kNoChange},
      {"key and vertical tab", "MaxRows\v20\n", "", kNoChange},
      {"unknown key alone", "Bogus\n", "", kNoChange},
  });
}

// One blank separates "MaxRows= 20" from the silent "MaxRows=20" above: here there is a value, so
// "MaxRows=" is looked up and reported. The key reaches the message as an argument of the format,
// not as the format itself, so the "%s" in "100%s" is printed as it stands.
TEST(ParseControlFile, ReportsUnknownKeysAsTyped) {
  RunCases({
      {"blank after the equals sign", "MaxRows= 20\n",
       "! ERROR in line 1: unknown variable 'MaxRows='\n", kNoChange},
      {"lower case", "maxrowz 1\n", "! ERROR in line 1: unknown variable 'maxrowz'\n", kNoChange},
      {"code page bytes", "\x8C\xA0\xAA\xE1 1\n",
       "! ERROR in line 1: unknown variable '\x8C\xA0\xAA\xE1'\n", kNoChange},
      {"percent signs stay text", "100%s %d\n", "! ERROR in line 1: unknown variable '100%s'\n",
       kNoChange},
  });
}

// The message takes the key from the settings table, so "maxrows abc" is reported as MaxRows, but
// it shows the value as typed, without its comment and trailing blanks. Numbers are read up to the
// first byte that does not fit: "20abc" gives 20 and "0x10" gives 0, while "abc" has no digit at
// all and is bad. 2147483648 is one more than a signed 32-bit number holds. Yes and no, in
// contrast, must be the whole value.
TEST(ParseControlFile, ReportsBadArgumentsWithTheTableSpelling) {
  RunCases({
      {"third line after a comment and a blank line", "; comment\n\nmaxrows abc\n",
       "! ERROR in line 3: bad argument 'abc' for variable MaxRows\n", kNoChange},
      {"trailing blanks cut in the message", "MaxRows abc \t \n",
       "! ERROR in line 1: bad argument 'abc' for variable MaxRows\n", kNoChange},
      {"comment cut from the value", "maxrows abc;def\n",
       "! ERROR in line 1: bad argument 'abc' for variable MaxRows\n", kNoChange},
      {"digits then letters", "MaxRows 20abc\n", "", [](Settings& s) { s.MaxRows = 20; }},
      {"hexadecimal reads as 0", "DescColor 0x10\n", "", [](Settings& s) { s.DescColor = 0; }},
      {"a sign", "NewSince_Days -3\nBorderColor +4\n", "",
       [](Settings& s) {
         s.NewSince_Days = -3;
         s.BorderColor = 4;
       }},
      {"number beyond 32 bits", "DescColor 2147483648\n",
       "! ERROR in line 1: bad argument '2147483648' for variable DescColor\n", kNoChange},
      {"character is the first byte", "UpChar 30\n", "", [](Settings& s) { s.UpChar = '3'; }},
      {"character of the code page", "BorderFillChar \xB1\n", "",
       [](Settings& s) { s.BorderFillChar = 0xB1; }},
      {"yes in lower case", "CutDLC yes\n", "", [](Settings& s) { s.CutDLC = 1; }},
      {"yes with trailing blanks", "CutDLC YES   \n", "", [](Settings& s) { s.CutDLC = 1; }},
      {"no", "ExtBeforeName no\n", "", [](Settings& s) { s.ExtBeforeName = 0; }},
      {"Y is not yes", "CutDLC Y\n", "! ERROR in line 1: bad argument 'Y' for variable CutDLC\n",
       kNoChange},
      {"yes with more words", "cutdlc Yes please\n",
       "! ERROR in line 1: bad argument 'Yes please' for variable CutDLC\n", kNoChange},
  });
}

// The comment is cut before quotes are looked at, so "\";\"" reaches the handler as a single
// quote, and that is what the message shows. Trailing blanks also go first: without a closing
// quote, "\" |  " gives a blank and a bar. Extra quotes at the start add nothing to the value, so
// three quotes before "->" still give "->", but quotes with nothing between them are bad.
TEST(ParseControlFile, ReadsTheContinuationSequenceInQuotes) {
  RunCases({
      {"plus sign in quotes", "LongDescSequence \"+\"\n", "",
       [](Settings& s) { s.LongDescSequence = "+"; }},
      {"plus sign alone", "LongDescSequence +\n",
       "! ERROR in line 1: bad argument '+' for variable LongDescSequence\n", kNoChange},
      {"two quotes", "LongDescSequence \"\"\n",
       "! ERROR in line 1: bad argument '\"\"' for variable LongDescSequence\n", kNoChange},
      {"no closing quote, trailing blanks", "LongDescSequence \" |  \n", "",
       [](Settings& s) { s.LongDescSequence = " |"; }},
      {"semicolon in quotes starts a comment", "LongDescSequence \";\"\n",
       "! ERROR in line 1: bad argument '\"' for variable LongDescSequence\n", kNoChange},
      {"text after the closing quote ignored", "LongDescSequence \"\"\"->\" x\n", "",
       [](Settings& s) { s.LongDescSequence = "->"; }},
  });
}

// A rejected value leaves the setting as it was, here at its default. The limits are tested on
// both sides where a last good value exists, such as 32767 and 32768 for MaxRows. MaxDescLines has
// an upper limit but takes negative numbers, unlike MaxRows. For CursorSideSpace and MaxColumns
// the highest good values, 121 and 21, appear in the next test.
TEST(ParseControlFile, RejectsLayoutValuesOutsideTheirRange) {
  RunCases({
      {"CursorSideSpace too large", "CursorSideSpace 122\n",
       "! ERROR in line 1: bad argument '122' for variable CursorSideSpace\n", kNoChange},
      {"CursorSideSpace negative", "CursorSideSpace -1\n",
       "! ERROR in line 1: bad argument '-1' for variable CursorSideSpace\n", kNoChange},
      {"DescLineLen too large", "DescLineLen 256\n",
       "! ERROR in line 1: bad argument '256' for variable DescLineLen\n", kNoChange},
      {"DescLineLen at most", "DescLineLen 255\n", "", [](Settings& s) { s.DescLineLen = 255; }},
      {"MaxColumns 0", "MaxColumns 0\n",
       "! ERROR in line 1: bad argument '0' for variable MaxColumns\n", kNoChange},
      {"MaxColumns 22", "MaxColumns 22\n",
       "! ERROR in line 1: bad argument '22' for variable MaxColumns\n", kNoChange},
      {"MaxRows negative", "MaxRows -3\n",
       "! ERROR in line 1: bad argument '-3' for variable MaxRows\n", kNoChange},
      {"MaxRows 0", "MaxRows 0\n", "! ERROR in line 1: bad argument '0' for variable MaxRows\n",
       kNoChange},
      {"MaxRows too large", "MaxRows 32768\n",
       "! ERROR in line 1: bad argument '32768' for variable MaxRows\n", kNoChange},
      {"MaxRows at most", "MaxRows 32767\n", "", [](Settings& s) { s.MaxRows = 32767; }},
      {"MaxDescLines too large", "MaxDescLines 1025\n",
       "! ERROR in line 1: bad argument '1025' for variable MaxDescLines\n", kNoChange},
      {"MaxDescLines beyond 32 bits", "MaxDescLines 99999999999\n",
       "! ERROR in line 1: bad argument '99999999999' for variable MaxDescLines\n", kNoChange},
      {"MaxDescLines at most", "MaxDescLines 1024\n", "",
       [](Settings& s) { s.MaxDescLines = 1024; }},
      {"MaxDescLines none", "MaxDescLines -5\n", "", [](Settings& s) { s.MaxDescLines = -5; }},
  });
}

TEST(ParseControlFile, KeepsAsManyColumnsAsFitARow) {
  RunCases({
      {"21 columns of 14", "MaxColumns 21\n",
       "! ERROR in line 1: 21 columns of width 14 exceed a row, using 18\n",
       [](Settings& s) { s.MaxColumns = 18; }},
      {"wider columns set later", "MaxColumns 10\n; wider\nCursorSideSpace 10\n",
       "! ERROR in line 3: 10 columns of width 32 exceed a row, using 7\n",
       [](Settings& s) {
         s.MaxColumns = 7;
         s.CursorSideSpace = 10;
       }},
      {"widest column", "MaxColumns 9\nCursorSideSpace 121\n",
       "! ERROR in line 2: 9 columns of width 254 exceed a row, using 1\n",
       [](Settings& s) {
         s.MaxColumns = 1;
         s.CursorSideSpace = 121;
       }},
      {"reported after the other messages", "MaxColumns 21\nbogus 1\n",
       "! ERROR in line 2: unknown variable 'bogus'\n"
       "! ERROR in line 1: 21 columns of width 14 exceed a row, using 18\n",
       [](Settings& s) { s.MaxColumns = 18; }},
      {"21 columns of 12 fit", "CursorSideSpace 0\nMaxColumns 21\n", "",
       [](Settings& s) {
         // 21 * 12 = 252 is within the 255 bytes, so the largest MaxColumns stands without a
         // message when the side space is 0.
         s.MaxColumns = 21;
         s.CursorSideSpace = 0;
       }},
      {"one column of 254 fits", "CursorSideSpace 121\nMaxColumns 1\n", "",
       [](Settings& s) {
         s.MaxColumns = 1;
         s.CursorSideSpace = 121;
       }},
  });
}

TEST(ParseControlFile, CountsEveryReadAsALine) {
  const std::string comment_piece = ";" + std::string(254, 'x');           // 255 bytes
  const std::string max_rows_piece = "MaxRows 20" + std::string(35, ' ');  // 45 bytes
  RunCases({
      {"300-byte line read as two", comment_piece + max_rows_piece + "\nbogus 1\n",
       "! ERROR in line 3: unknown variable 'bogus'\n", [](Settings& s) { s.MaxRows = 20; }},
      {"a value running past 255 bytes",
       "DescColor 1" + std::string(244, '2') + "DescColor 7\nbogus 1\n",
       "! ERROR in line 1: bad argument '1" + std::string(244, '2') +
           "' for variable DescColor\n! ERROR in line 3: unknown variable 'bogus'\n",
       [](Settings& s) { s.DescColor = 7; }},
      {"empty lines and comments count", "\n;\n\n  ; x\nbogus 1\n",
       "! ERROR in line 5: unknown variable 'bogus'\n", kNoChange},
  });
}

// Records what the reader tells, one line each.
class RecordingObserver final : public ControlFileObserver {
 public:
  // Builds a string of its own from the line, since the views in it are valid during the call
  // only. The row is null for an unknown key or a missing value, so it is tested before its key is
  // read.
  void OnLine(const ControlFileLine& line) override {
    std::string shown = std::to_string(line.number) + "/" + std::to_string(line.file_line) +
                        " key=" + std::string(line.key) + " value=" + std::string(line.value);
    if (line.row != nullptr) shown += " row=" + std::string(line.row->Key);
    if (line.accepted) shown += " accepted";
    told.push_back(shown);
  }
  // Goes into the same list as the lines, so that a test can check the order of messages and lines
  // against each other.
  void OnMessage(const ControlFileMessage& message) override {
    told.push_back("message " + std::to_string(message.line) + ": " + message.text);
  }
  std::vector<std::string> told;
};

// Also checks that observing changes nothing, by parsing the same text again without an observer
// and comparing record and messages.
TEST(ParseControlFile, TellsAnObserverOfEveryLineAndMessage) {
  const std::string long_comment = ";" + std::string(254, 'x');  // one read of 255 bytes
  std::string text =
      "; settings\n"
      "maxrows 20 ; rows\n"
      "MaxRows=20\n"
      "MaxRows\n"
      "Colums 3\n"
      "CutDLC Y  \n" +
      long_comment + "DescColor 7\n" +
      "CursorSideSpace 121\n"
      "MaxColumns 2\n";
  Settings settings;
  std::string messages;
  RecordingObserver observer;
  ParseControlFile(text, settings, messages, &observer);
  EXPECT_EQ(observer.told, (std::vector<std::string>{
                               "1/1 key= value=",  // a comment has no key
                               "2/2 key=maxrows value=20 row=MaxRows accepted",
                               "3/3 key=MaxRows=20 value=",
                               "4/4 key=MaxRows value=",
                               "message 5: unknown variable 'Colums'",
                               "5/5 key=Colums value=3",
                               "message 6: bad argument 'Y' for variable CutDLC",
                               "6/6 key=CutDLC value=Y row=CutDLC",
                               "7/7 key= value=",
                               "8/7 key=DescColor value=7 row=DescColor accepted",
                               "9/8 key=CursorSideSpace value=121 row=CursorSideSpace accepted",
                               "10/9 key=MaxColumns value=2 row=MaxColumns accepted",
                               "message 10: 2 columns of width 254 exceed a row, using 1",
                           }));
  EXPECT_EQ(messages,
            "! ERROR in line 5: unknown variable 'Colums'\n"
            "! ERROR in line 6: bad argument 'Y' for variable CutDLC\n"
            "! ERROR in line 10: 2 columns of width 254 exceed a row, using 1\n");
  Settings unobserved;
  std::string unobserved_messages;
  ParseControlFile(text, unobserved, unobserved_messages);
  EXPECT_EQ(settings, unobserved);
  EXPECT_EQ(messages, unobserved_messages);
}

// ReadControlFile on the control file of platform at its usual path, the
// messages gathered.
struct ReadOutcome {
  bool read;
  std::string messages;
};
// Passes a bare pointer to the file, so input, which holds the file, must live until
// ReadControlFile returns.
ReadOutcome ReadFrom(Platform& platform, Settings& settings) {
  OpenedInput input = platform.OpenInput("/opt/bbs/tabulon.ctl");
  ReadOutcome outcome{false, ""};
  outcome.read = ReadControlFile(input.file.get(), settings, [&](std::string_view message) {
    outcome.messages.append(message);
  });
  return outcome;
}

// The record is changed beforehand to show that the defaults replace what the caller left in it,
// including the Highlight entry, which must be gone and not merely added to. The message sink
// fails the test when called, as a missing file is no error.
TEST(ReadControlFile, UsesTheDefaultsWithoutAFile) {
  Settings settings;
  settings.MaxRows = 3;
  settings.LongDescSequence = "+";
  settings.Highlight.push_back({1, "x"});
  EXPECT_TRUE(ReadControlFile(nullptr, settings, [](std::string_view) { ADD_FAILURE(); }));
  EXPECT_EQ(settings, Settings{}) << "no control file";
  EXPECT_EQ(settings.ColumnWidth, 14);
  EXPECT_EQ(settings.ContinuationFormat.prefix_width, 2u);
}

// Unlike the cases above, these expect the derived values too, such as ColumnWidth. A 0x1A byte
// ends the text: the second MaxRows does not apply and the bad line after it is not reported.
TEST(ReadControlFile, AppliesTheFileInTextModeAndDerivesTheValues) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string messages;
    std::function<void(Settings&)> change;
  } cases[] = {
      {"CR LF line ends", "MaxRows 20\r\nbogus 1\r\nCutDLC Yes\r\n",
       "! ERROR in line 2: unknown variable 'bogus'\n",
       [](Settings& s) {
         s.MaxRows = 20;
         s.CutDLC = 1;
       }},
      {"0x1A ends the file",
       "MaxRows 20\n\x1A"
       "MaxRows 30\nbogus 1\n",
       "", [](Settings& s) { s.MaxRows = 20; }},
      {"continuation sequence of one byte", "LongDescSequence \"+\"\n", "",
       [](Settings& s) {
         s.LongDescSequence = "+";
         // The prefix is as wide as the sequence is long, here one byte.
         s.ContinuationFormat.prefix_width = 1;
       }},
      {"wider columns", "CursorSideSpace 3\n", "",
       [](Settings& s) {
         s.CursorSideSpace = 3;
         // 12 + 2 * 3 = 18.
         s.ColumnWidth = 18;
       }},
      {"columns cut to fit", "MaxColumns 9\r\nCursorSideSpace 121\r\n",
       "! ERROR in line 2: 9 columns of width 254 exceed a row, using 1\n",
       [](Settings& s) {
         s.MaxColumns = 1;
         s.CursorSideSpace = 121;
         s.ColumnWidth = 254;
       }},
  };
  for (const Case& c : cases) {
    // The same expectations must hold for both values of read_piece, so the outcome may not depend
    // on how the bytes arrive.
    for (std::size_t piece : {std::size_t{3}, kReadPiece}) {
      FakePlatform platform;
      platform.SetFile("/opt/bbs/tabulon.ctl", c.bytes);
      FaultyPlatform faulty(platform);
      faulty.read_piece = piece;
      Settings settings;
      settings.DescColor = 99;  // replaced by the default before the file is read
      ReadOutcome outcome = ReadFrom(faulty, settings);
      EXPECT_TRUE(outcome.read) << c.what;
      EXPECT_EQ(outcome.messages, c.messages) << c.what;
      // Messages go to the sink that the caller gave; nothing may be written to the console as
      // well.
      EXPECT_EQ(platform.console, "") << c.what;
      Settings expected;
      c.change(expected);
      EXPECT_EQ(settings, expected) << c.what;
    }
  }
}

TEST(ReadControlFile, ReportsAFileThatOpensButCannotBeRead) {
  FakePlatform platform;
  platform.SetFile("/opt/bbs/tabulon.ctl", "MaxRows 20\n");
  FaultyPlatform faulty(platform);
  faulty.unreadable.insert("/opt/bbs/tabulon.ctl");
  Settings settings;
  // With a null file ReadControlFile returns true, so false here means that the file did open and
  // that reading it failed.
  EXPECT_FALSE(ReadFrom(faulty, settings).read);
}

// The sink is called once for each bad line, with a complete message. Comparing the line number in
// it with the count so far checks that none is lost, repeated or out of order.
TEST(ReadControlFile, ReportsEachBadLineAsItIsRead) {
  FakePlatform platform;
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += "bogus 1\n";
  platform.SetFile("/opt/bbs/tabulon.ctl", bytes);
  OpenedInput input = platform.OpenInput("/opt/bbs/tabulon.ctl");
  Settings settings;
  int reported = 0;
  EXPECT_TRUE(ReadControlFile(input.file.get(), settings, [&](std::string_view message) {
    ++reported;
    EXPECT_EQ(message,
              "! ERROR in line " + std::to_string(reported) + ": unknown variable 'bogus'\n");
  }));
  EXPECT_EQ(reported, 3000);
}

}  // namespace
}  // namespace tabulon
