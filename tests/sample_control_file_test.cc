// The sample control file shipped in examples/ and installed for the sysop:
// it must name every key, read without one error line, and, as shipped,
// leave every setting at its default.
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/control_file.h"
#include "config/settings_table.h"
#include "gtest/gtest.h"
#include "model/settings.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

// These keys add an entry each time they are set, so the sample may show them only as examples. A
// list key of the table that is absent here counts as a scalar, and
// NamesEveryKeyScalarsAsSettingsListsAsExamples then demands a setting line for it.
constexpr std::string_view kListKeys[] = {"ExcludeFile", "Highlight", "HighlightChars", "Replace",
                                          "SkipDescLine"};

// The match is exact, letter case included; callers pass the table's own spelling of the key.
bool IsListKey(std::string_view key) {
  for (std::string_view list_key : kListKeys) {
    if (key == list_key) return true;
  }
  return false;
}

// The sample as the reader sees it: raw bytes with the text-mode rules.
std::string SampleText() {
  // Binary mode hands over the bytes as they are on disk, so TextModeContents is the one place
  // where the text-mode rules apply.
  std::ifstream file(TABULON_SOURCE_DIR "/examples/tabulon.ctl", std::ios::binary);
  // A function that returns a value can't use ASSERT, so a missing file is recorded as a failure
  // and the test runs on with no bytes read.
  EXPECT_TRUE(file.is_open()) << "examples/tabulon.ctl is missing";
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return TextModeContents(raw);
}

// An example line is a ";" directly followed by a key of the table and a
// blank: deleting the ";" makes it a setting line.
bool IsExampleLine(std::string_view line, std::string_view& key) {
  if (line.empty() || line[0] != ';') return false;
  std::string_view rest = line.substr(1);
  std::size_t end = rest.find_first_of(" \t");
  // "; Replace a" gives end 0 and ";Replace" alone gives npos; both stay plain comments.
  if (end == 0 || end == std::string_view::npos) return false;
  // A comment such as ";The next key" gets this far, but "The" has no row in the table.
  const SettingDef* row = FindSetting(rest.substr(0, end));
  if (row == nullptr) return false;
  // The key is taken from the table and not from the line, so it stays valid when the caller reads
  // its next line and equals row.Key in later lookups.
  key = row->Key;
  return true;
}

// The sample with every example line made a setting line.
std::string WithExamplesEnabled(const std::string& text) {
  std::string result;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string_view key;
    // Only the leading ";" goes, so blanks and any trailing comment reach the parser as they would
    // after a sysop's edit.
    result += IsExampleLine(line, key) ? line.substr(1) : line;
    result += '\n';
  }
  return result;
}

// Shows the bytes of a message with the unprintable ones escaped.
std::string Escaped(std::string_view text) {
  std::string result;
  for (char c : text) {
    // A plain char may be signed, which would make 0xB2 negative and spoil both the range test and
    // the shift. As unsigned it gives 0xB2 >> 4 = 11, "B", and 0xB2 & 0x0F = 2, so the text is
    // \xB2.
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      // The newline is shown and also kept, so a message of several lines stays readable.
      result += "\\n\n";
    } else if (byte < 0x20 || byte >= 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 0x0F];
    } else {
      result += c;
    }
  }
  return result;
}

TEST(SampleControlFile, ReadsWithoutOneErrorLine) {
  Settings settings;
  std::string messages;
  ParseControlFile(SampleText(), settings, messages);
  EXPECT_EQ(messages, "") << Escaped(messages);
}

// Lengths are in bytes and leave out the newline, which getline removes.
TEST(SampleControlFile, EveryLineFitsOneRead) {
  std::istringstream lines(SampleText());
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before the check, so the number reported starts at 1 as in an editor.
    ++number;
    EXPECT_LE(line.size(), kMaxLinePiece) << "line " << number;
  }
}

// Sorts each line into one of two sets, examples or settings, then holds every row of the table
// against them. The sets ignore repeats, so a list key may have several example lines.
TEST(SampleControlFile, NamesEveryKeyScalarsAsSettingsListsAsExamples) {
  std::set<std::string_view> settings_named;
  std::set<std::string_view> examples_named;
  std::string text = SampleText();
  LineReader reader(text);
  std::string_view line;
  while (reader.Next(line)) {
    std::string_view key;
    if (IsExampleLine(line, key)) {
      examples_named.insert(key);
      continue;
    }
    // Without a ";" find gives npos and the whole line is kept. "MaxRows 14 ; rows" becomes
    // "MaxRows 14 ", and the word cut from it is "MaxRows".
    std::string_view before_comment = line.substr(0, line.find(';'));
    std::size_t start = before_comment.find_first_not_of(" \t");
    // Blank lines and lines that hold only a comment end here.
    if (start == std::string_view::npos) continue;
    std::string_view word = before_comment.substr(start);
    word = word.substr(0, word.find_first_of(" \t"));
    const SettingDef* row = FindSetting(word);
    // This must be an ASSERT: it leaves the test before the null row is used below.
    ASSERT_NE(row, nullptr) << "not a key: " << Escaped(word);
    settings_named.insert(row->Key);
  }

  // 27 scalars and 5 lists. When a key is added, this fails as a reminder to extend the sample,
  // the scalar test below and, for a list, kListKeys.
  ASSERT_EQ(SettingsTable().size(), 32u);
  for (const SettingDef& row : SettingsTable()) {
    if (IsListKey(row.Key)) {
      EXPECT_TRUE(examples_named.count(row.Key)) << row.Key << " has no example line";
      EXPECT_FALSE(settings_named.count(row.Key)) << row.Key << " would add to its list";
    } else {
      EXPECT_TRUE(settings_named.count(row.Key)) << row.Key << " is not set";
    }
  }
}

// Every scalar starts away from its default, so each one the sample leaves
// out, or gives another value, shows up here.
TEST(SampleControlFile, SetsEveryScalarToItsDefaultAndAddsNoListEntry) {
  // Flags start at the opposite value, as CutDLC does with 1 against 0. A new scalar needs a line
  // here and an expectation below, or its default goes unchecked.
  Settings settings;
  settings.BorderBackChar = 'a';
  settings.BorderColor = 99;
  settings.BorderFillChar = 'b';
  settings.CursorSideSpace = 0;
  settings.CutDLC = 1;
  settings.DescColor = 99;
  settings.DescLineLen = 99;
  settings.DownChar = 'c';
  settings.ExtBeforeName = 0;
  settings.FileDateColor = 99;
  settings.FileSizeColor = 99;
  settings.FileSizePeriodColor = 99;
  settings.FNameColor = 99;
  settings.FNameSelectedBackground = 99;
  settings.FNameSelectedColor = 99;
  settings.FNameTaggedColor = 99;
  settings.FrameTextBack = 99;
  settings.FrameTextColor = 99;
  settings.LongDescSequence = "x";
  settings.MaxColumns = 9;
  settings.MaxDescLines = 99;
  settings.MaxRows = 99;
  settings.NewFileChar = 'd';
  settings.NewFileColor = 99;
  settings.NewSince_Days = 99;
  settings.UpChar = 'e';
  settings.UpDownColor = 99;
  std::string messages;
  ParseControlFile(SampleText(), settings, messages);
  // Has to follow the parse, since the derived fields checked at the end are worked out from the
  // settings just read.
  ComputeDerivedSettings(settings);

  // Compared as a number: a field of signed char would hold 0xB2 as -78 and fail, so the character
  // settings have to be unsigned or wider.
  EXPECT_EQ(settings.BorderBackChar, 0xB2);
  EXPECT_EQ(settings.BorderColor, 2);
  EXPECT_EQ(settings.BorderFillChar, 0xDB);
  EXPECT_EQ(settings.CursorSideSpace, 1);
  EXPECT_EQ(settings.CutDLC, 0);
  EXPECT_EQ(settings.DescColor, 10);
  EXPECT_EQ(settings.DescLineLen, 45);
  EXPECT_EQ(settings.DownChar, 0x1F);
  EXPECT_EQ(settings.ExtBeforeName, 1);
  EXPECT_EQ(settings.FileDateColor, 15);
  EXPECT_EQ(settings.FileSizeColor, 14);
  EXPECT_EQ(settings.FileSizePeriodColor, 15);
  EXPECT_EQ(settings.FNameColor, 7);
  EXPECT_EQ(settings.FNameSelectedBackground, 1);
  EXPECT_EQ(settings.FNameSelectedColor, 15);
  EXPECT_EQ(settings.FNameTaggedColor, 14);
  EXPECT_EQ(settings.FrameTextBack, 2);
  EXPECT_EQ(settings.FrameTextColor, 0);
  // The leading blank belongs to the value and has to survive the parse.
  EXPECT_EQ(settings.LongDescSequence, " >");
  EXPECT_EQ(settings.MaxColumns, 2);
  EXPECT_EQ(settings.MaxDescLines, 16);
  EXPECT_EQ(settings.MaxRows, 14);
  EXPECT_EQ(settings.NewFileChar, 0xFE);
  EXPECT_EQ(settings.NewFileColor, 10);
  EXPECT_EQ(settings.NewSince_Days, 7);
  EXPECT_EQ(settings.UpChar, 0x1E);
  EXPECT_EQ(settings.UpDownColor, 15);

  // The lists start empty, so a single list key left uncommented in the sample shows up here.
  EXPECT_TRUE(settings.ExcludeFile.empty());
  EXPECT_TRUE(settings.Highlight.empty());
  EXPECT_TRUE(settings.HighlightChars.empty());
  EXPECT_TRUE(settings.Replace.empty());
  EXPECT_TRUE(settings.SkipDescLine.empty());

  EXPECT_EQ(settings.ColumnWidth, 14);
  // 2 is also the length of " >", the sequence checked above.
  EXPECT_EQ(settings.ContinuationFormat.prefix_width, 2u);
}

// Flattens each rule to "Search|Replacement", so a whole list can be compared at once and a
// failure prints readable text. Order is kept, and an empty replacement leaves the bar at the end.
std::vector<std::string> Shown(const std::vector<ReplaceRule>& rules) {
  std::vector<std::string> result;
  for (const ReplaceRule& rule : rules) result.push_back(rule.Search + "|" + rule.Replacement);
  return result;
}

// The same for colored rules: color 12 with the text FREEWARE becomes "12|FREEWARE".
std::vector<std::string> Shown(const std::vector<HighlightRule>& rules) {
  std::vector<std::string> result;
  for (const HighlightRule& rule : rules) {
    result.push_back(std::to_string(rule.Color) + "|" + rule.Text);
  }
  return result;
}

// The examples are what a sysop copies: each must be a good value and give
// the entry that its comment describes.
TEST(SampleControlFile, ExamplesReadAsTheirCommentsSay) {
  Settings settings;
  std::string messages;
  // The scalar lines are parsed too, but only the lists are checked here, as the test above covers
  // the scalars.
  ParseControlFile(WithExamplesEnabled(SampleText()), settings, messages);
  EXPECT_EQ(messages, "") << Escaped(messages);

  using Texts = std::vector<std::string>;
  // Vector equality checks order and count as well, so adding, removing or moving an example in
  // the sample means changing these lists.
  EXPECT_EQ(settings.ExcludeFile, (Texts{"*.BAK", "*.$$$", "DESCRIPT.ION"}));
  EXPECT_EQ(settings.SkipDescLine, (Texts{"Uploaded by", "-----"}));
  EXPECT_EQ(Shown(settings.Replace), (Texts{"Windows 95|Win95", "freeware|FREEWARE", "http://|"}));
  EXPECT_EQ(Shown(settings.HighlightChars), (Texts{"14|0123456789", "11|()[]"}));
  EXPECT_EQ(Shown(settings.Highlight), (Texts{"12|FREEWARE", "13|Win95"}));
}

}  // namespace
}  // namespace tabulon
