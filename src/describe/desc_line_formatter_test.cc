#include "describe/desc_line_formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/text_match.h"
#include "format/colour.h"
#include "testing/entry_lines.h"
#include "testing/reference_format.h"

namespace tabulon {
namespace {

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The lines an entry holds after its texts went through FormatDescLine in
// turn, starting from an entry without lines.
std::vector<std::string> Format(const Settings& settings, std::vector<std::string> texts) {
  DescLineFormatter formatter(settings);
  TextArena arena;
  FileEntry entry;
  for (const std::string& text : texts) formatter.FormatDescLine(entry, text, arena);
  EXPECT_EQ(entry.LineCount, static_cast<std::int32_t>(LinesOf(entry).size()));
  return LinesOf(entry);
}

// Settings whose lines are neither cut nor padded, so that a case shows the
// colour runs of its whole text.
Settings Unpadded() {
  Settings settings;
  settings.DescLineLen = -1;
  return settings;
}

TEST(FormatDescLine, WorkedExampleWithTheDefaults) {
  std::vector<std::string> lines = Format(Settings(), {"Hello world"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "\\10Hello world" + Blanks(34));
  EXPECT_EQ(lines[0].size(), 48u);
}

TEST(FormatDescLine, WorkedExampleWithCounterReplaceAndHighlights) {
  Settings settings;
  settings.CutDLC = 1;
  settings.Replace = {{"dos", "DOS/Win"}};
  settings.HighlightChars = {{14, "0123456789"}};
  settings.Highlight = {{11, "zip"}, {13, "ip"}};
  std::vector<std::string> lines = Format(settings, {
                                                        "[07]  Packer for dos, makes 5 ZIP files",
                                                        "  v2.5 for dos",
                                                        "  5 files",
                                                    });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\\10Packer for DOS/Win, makes \\145 \\11Z\\13IP \\10files" + Blanks(8));
  EXPECT_EQ(lines[1], "\\10  v\\142\\10.\\145 \\10for DOS/Win" + Blanks(27));
  EXPECT_EQ(lines[2], "\\14  5 \\10files" + Blanks(36));
  EXPECT_EQ(lines[0].size(), 60u);
  EXPECT_EQ(lines[1].size(), 60u);
  EXPECT_EQ(lines[2].size(), 51u);
}

// A text and the one line it gives (no line at all when line is null).
struct TextCase {
  const char* text;
  const char* line;
};

void ExpectLines(const Settings& settings, const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    std::vector<std::string> lines = Format(settings, {c.text});
    if (c.line == nullptr) {
      EXPECT_TRUE(lines.empty()) << "'" << c.text << "'";
    } else {
      ASSERT_EQ(lines.size(), 1u) << "'" << c.text << "'";
      EXPECT_EQ(lines[0], c.line) << "'" << c.text << "'";
    }
  }
}

TEST(FormatDescLine, CutsADownloadCounterFromTheFirstLine) {
  Settings settings = Unpadded();
  settings.CutDLC = 1;
  ExpectLines(settings, {
                            {"[05] Archiver", "\\10Archiver"},
                            {"  [123]\t\t Archiver", "\\10Archiver"},
                            {"[12]Archiver here", "\\10here"},
                            {"[07]Archiver", ""},  // the word ends the text
                            {"[12x rest", "\\10rest"},
                            {"[05]\v x", "\\10\v x"},  // only blanks and tabs follow
                            {"\v[05] x", "\\10x"},     // any white space leads
                            {"[5] Archiver", "\\10[5] Archiver"},
                            {"[1234] Archiver", "\\10[1234] Archiver"},
                            {"[ 5] x", "\\10[ 5] x"},
                            {"(05) x", "\\10(05) x"},
                            {"x [05] y", "\\10x [05] y"},
                            {"   ", "\\10   "},  // no word, nothing cut
                        });
}

TEST(FormatDescLine, ACounterAloneLeavesOnlyThePadding) {
  Settings settings;
  settings.CutDLC = 1;
  EXPECT_EQ(Format(settings, {"[05]"}), (std::vector<std::string>{Blanks(45)}));
}

TEST(FormatDescLine, TestsForACounterOnlyWhileTheEntryHoldsNoLine) {
  Settings settings = Unpadded();
  settings.CutDLC = 1;
  EXPECT_EQ(Format(settings, {"[05] first", "[06] second"}),
            (std::vector<std::string>{"\\10first", "\\10[06] second"}));
  // A skipped first text leaves the counter test to the next one.
  settings.SkipDescLine = {"uploaded"};
  EXPECT_EQ(Format(settings, {"[05] UPLOADED by me", "[06] second", "[07] third"}),
            (std::vector<std::string>{"\\10second", "\\10[07] third"}));
  // Without CutDLC nothing is cut.
  settings.CutDLC = 0;
  EXPECT_EQ(Format(settings, {"[05] first"}), (std::vector<std::string>{"\\10[05] first"}));
}

TEST(FormatDescLine, HoldsAtMostMaxDescLines) {
  Settings settings = Unpadded();
  settings.SkipDescLine = {"drop"};
  std::vector<std::string> texts;
  for (int i = 0; i < 20; ++i) {
    texts.push_back("line " + std::to_string(i));
    if (i % 3 == 0) texts.push_back("drop " + std::to_string(i));
  }
  std::vector<std::string> lines = Format(settings, texts);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front(), "\\10line 0");
  EXPECT_EQ(lines.back(), "\\10line 15");

  struct Case {
    std::int32_t max_lines;
    std::size_t expected;
  } cases[] = {{0, 0}, {-1, 0}, {-2147483647 - 1, 0}, {1, 1}, {2, 2}, {2147483647, 3}};
  for (const Case& c : cases) {
    settings.MaxDescLines = c.max_lines;
    EXPECT_EQ(Format(settings, {"a", "b", "c"}).size(), c.expected) << c.max_lines;
  }
}

TEST(FormatDescLine, DropsTextsHoldingASkipText) {
  Settings settings = Unpadded();
  settings.SkipDescLine = {"never", "Uploaded by", "\xAF\xE0\xA8", "[05]"};
  settings.CutDLC = 1;
  ExpectLines(settings, {
                            {"uploaded BY someone", nullptr},
                            {"x \x8F\x90\x88 y", nullptr},  // Cyrillic capitals
                            {"x \x8FP\x88 y", nullptr},     // Latin P for Cyrillic er
                            {"[05] Archiver", nullptr},     // tested before the counter goes
                            {"Uploaded b", "\\10Uploaded b"},
                        });
}

TEST(FormatDescLine, ReplacesEveryOccurrenceRuleAfterRule) {
  struct Case {
    std::vector<ReplaceRule> rules;
    const char* text;
    const char* line;
  } cases[] = {
      {{{"aa", "a"}}, "aaaa bb", "\\10aa bb"},
      {{{"x", ""}}, "xaxbx", "\\10ab"},
      {{{"dos", "DOS/Win"}, {"win", "W"}}, "Tool for dos and DOS", "\\10Tool for DOS/W and DOS/W"},
      {{{"a", "aa"}}, "aa", "\\10aaaa"},  // what a rule puts in, it does not search
      {{{"a", "b"}, {"b", "c"}}, "ab", "\\10cc"},
      {{{"b", "c"}, {"a", "b"}}, "ab", "\\10bc"},
      {{{"DOS", "dos"}}, "Dos", "\\10dos"},
      {{{"\xE0", "x"}}, "P\x90p", "\\10xxx"},  // folded like the searches
      {{{"x", ""}}, "xxx", ""},
      {{{"missing", "y"}}, "text", "\\10text"},
  };
  for (const Case& c : cases) {
    Settings settings = Unpadded();
    settings.Replace = c.rules;
    EXPECT_EQ(Format(settings, {c.text}), (std::vector<std::string>{c.line})) << c.text;
  }
}

// A Replacement as long as its Search text is written over the text in place,
// the search going on after it as in the text before.
TEST(FormatDescLine, ReplacesTextsOfTheSameLengthInPlace) {
  struct Case {
    std::vector<ReplaceRule> rules;
    const char* text;
    const char* line;
  } cases[] = {
      {{{"aa", "ba"}}, "aaaa", "\\10baba"},
      {{{"ab", "ba"}}, "aab", "\\10aba"},
      {{{"xy", "YX"}}, "xyxy xy", "\\10YXYX YX"},
      {{{"a", "b"}, {"b", "cc"}, {"c", "d"}}, "ab", "\\10dddd"},
      {{{"b", "cc"}, {"c", "d"}, {"dd", ""}}, "abcb", "\\10ad"},
  };
  for (const Case& c : cases) {
    Settings settings = Unpadded();
    settings.Replace = c.rules;
    EXPECT_EQ(Format(settings, {c.text}), (std::vector<std::string>{c.line})) << c.text;
  }
}

TEST(FormatDescLine, CutsAndPadsToDescLineLen) {
  struct Case {
    std::int32_t width;
    const char* text;
    std::string line;
  } cases[] = {
      {10, "Hello world and more", "\\10Hello worl"},
      {11, "Hello world", "\\10Hello world"},
      {12, "Hello world", "\\10Hello world "},
      {0, "Hello world", ""},
      {-1, "Hello world and more", "\\10Hello world and more"},
      {-2147483647 - 1, "Hello", "\\10Hello"},
      {1, "Hello", "\\10H"},
      {1, " Hello", "\\10 "},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.DescLineLen = c.width;
    EXPECT_EQ(Format(settings, {c.text}), (std::vector<std::string>{c.line})) << c.width;
  }
}

TEST(FormatDescLine, ColoursBytesInLayers) {
  struct Case {
    std::vector<HighlightRule> chars;
    std::vector<HighlightRule> texts;
    std::string text;
    std::string line;
  } cases[] = {
      // HighlightChars compares exactly; Highlight folds.
      {{{4, "a"}}, {}, "Aa", "\\10A\\04a"},
      {{}, {{4, "a"}}, "Aa", "\\04Aa"},
      {{}, {{4, "\xAD"}}, "H\x8Dh", "\\04H\x8Dh"},
      // A later rule wins over an earlier one, Highlight over HighlightChars.
      {{{1, "ab"}, {2, "b"}}, {}, "ab", "\\01a\\02b"},
      {{{1, "ab"}}, {{3, "b"}}, "abc", "\\01a\\03b\\10c"},
      {{}, {{3, "bc"}, {4, "ab"}}, "abc", "\\04ab\\03c"},
      // A later rule's occurrence within an earlier one's splits it; an
      // earlier rule's within a later one's takes nothing.
      {{}, {{3, "abcde"}, {4, "c"}}, "abcdef", "\\03ab\\04c\\03de\\10f"},
      {{}, {{4, "c"}, {3, "abcde"}}, "abcdef", "\\03abcde\\10f"},
      {{}, {{3, "abc"}, {4, "bcd"}, {5, "cd"}}, "abcde", "\\03a\\04b\\05cd\\10e"},
      // Occurrences side by side in one colour make one run.
      {{}, {{5, "ab"}, {5, "cd"}}, "abcd", "\\05abcd"},
      // Overlapping occurrences are all coloured.
      {{}, {{5, "aa"}}, "aaaa", "\\05aaaa"},
      {{}, {{5, "aba"}}, "ababa-", "\\05ababa\\10-"},
      // Blanks follow the run they fall into.
      {{{3, " "}}, {}, "a b", "\\10a b"},
      {{{3, " "}}, {}, "   ", "\\03   "},
      {{}, {{6, "b"}}, " a b c ", "\\10 a \\06b \\10c "},
      {{}, {{6, "b"}}, "  b c", "\\06  b \\10c"},
      // An occurrence's blanks follow the run they fall into too.
      {{}, {{6, " b"}}, "a b", "\\10a \\06b"},
      {{}, {{6, "  "}}, "a  b", "\\10a  b"},
      {{}, {{6, "  "}}, "   ", "\\06   "},
      // A tab is no blank.
      {{}, {{6, "b"}}, "b\tc", "\\06b\\10\tc"},
      // Lines of many occurrences: up to as many as a line is coloured with
      // without a colour for each byte (32), and more.
      {{}, {{5, "a"}}, Repeat("ab", 20), Repeat("\\05a\\10b", 20)},
      {{}, {{5, "a"}}, Repeat("a ", 32), "\\05" + Repeat("a ", 32)},
      {{}, {{5, "a"}}, Repeat("a ", 33), "\\05" + Repeat("a ", 33)},
      {{}, {{5, "a"}, {6, "aba"}}, Repeat("ab", 40), "\\06" + Repeat("ab", 39) + "a\\10b"},
      // Colour numbers are written as they are.
      {{{100, "a"}}, {{-7, "b"}}, "ab", "\\100a\\-7b"},
  };
  for (const Case& c : cases) {
    Settings settings = Unpadded();
    settings.HighlightChars = c.chars;
    settings.Highlight = c.texts;
    EXPECT_EQ(Format(settings, {c.text}), (std::vector<std::string>{c.line})) << c.text;
  }
}

TEST(FormatDescLine, ColoursOnlyWhatTheWidthKeeps) {
  Settings settings;
  settings.DescLineLen = 8;
  settings.Highlight = {{12, "world"}};
  EXPECT_EQ(Format(settings, {"Hello world"}), (std::vector<std::string>{"\\10Hello wo"}));
  settings.Highlight = {{12, "lo"}};
  EXPECT_EQ(Format(settings, {"Hello world"}), (std::vector<std::string>{"\\10Hel\\12lo \\10wo"}));
}

TEST(FormatDescLine, BlanksOnly) {
  Settings settings;
  EXPECT_EQ(Format(settings, {"    "}), (std::vector<std::string>{"\\10" + Blanks(45)}));
  settings.HighlightChars = {{3, " "}};
  EXPECT_EQ(Format(settings, {"   "}), (std::vector<std::string>{"\\03" + Blanks(45)}));
}

TEST(FormatDescLine, AnyColourNumber) {
  Settings settings = Unpadded();
  settings.DescColor = -2147483647 - 1;
  settings.Highlight = {{2147483647, "b"}};
  EXPECT_EQ(Format(settings, {"ab"}), (std::vector<std::string>{"\\-2147483648a\\2147483647b"}));
}

// Replacements that would grow the working text beyond 255 bytes: the bytes
// beyond are dropped, and later rules see the cut text.
TEST(FormatDescLine, ReplacementsGrowTheTextTo255BytesAtMost) {
  Settings settings = Unpadded();
  settings.Replace = {{"a", "bbbbbbbbbb"}, {"bbbbb", "c"}};
  // 1000 bytes cut to 255 b, then 51 groups of five.
  EXPECT_EQ(Format(settings, {std::string(100, 'a')}),
            (std::vector<std::string>{"\\10" + std::string(51, 'c')}));
  // The cut falls inside a replacement: 128 "xy" cut to 128 x and 127 y.
  settings.Replace = {{"a", "xy"}, {"x", ""}};
  EXPECT_EQ(Format(settings, {std::string(128, 'a')}),
            (std::vector<std::string>{"\\10" + std::string(127, 'y')}));
  // Growth after shrinking: the cut applies to each rule's result.
  settings.Replace = {{"a", "aaaa"}, {"aaaa", "a"}};
  EXPECT_EQ(Format(settings, {std::string(100, 'a')}),
            (std::vector<std::string>{"\\10" + std::string(63, 'a') + "aaa"}));
}

TEST(FormatDescLine, ATextBeyond255BytesIsFormattedFromItsStart) {
  Settings settings;
  settings.DescLineLen = 255;
  settings.SkipDescLine = {"end"};
  EXPECT_EQ(Format(settings, {std::string(300, 'a') + "end"}), std::vector<std::string>{});
  EXPECT_EQ(Format(settings, {std::string(300, 'a')}),
            (std::vector<std::string>{"\\10" + std::string(252, 'a')}));
}

// A finished line is at most 255 bytes and never ends inside a ColourCode or
// directly after one.
TEST(FormatDescLine, FinishedLinesStayWithin255Bytes) {
  struct Case {
    const char* name;
    Settings settings;
    std::string text;
    std::string line;
  };
  Settings runs = Unpadded();
  runs.HighlightChars = {{1, "a"}, {2, "b"}};
  Settings wide;
  wide.DescLineLen = 2147483647;
  Settings long_code = Unpadded();
  long_code.DescColor = -2147483647 - 1;
  long_code.HighlightChars = {{7, "b"}};
  Settings full_width;
  full_width.DescLineLen = 255;
  full_width.Highlight = {{9, "x"}};
  const Case cases[] = {
      // 63 runs of four bytes fill 252; the next code would fit, its byte not.
      {"runs", runs, Repeat("ab", 127), Repeat("\\01a\\02b", 31) + "\\01a"},
      {"padding", wide, "x", "\\10x" + Blanks(251)},
      // The twelve bytes of the next code would end at 256.
      {"long code", long_code, "bbb" + Repeat("ab", 20),
       "\\07bbb" + Repeat("\\-2147483648a\\07b", 14)},
      {"full width", full_width, std::string(200, 'a') + "x",
       "\\10" + std::string(200, 'a') + "\\09x" + Blanks(48)},
      {"full width cut", full_width, std::string(250, 'a') + "xx", "\\10" + std::string(250, 'a')},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Format(c.settings, {c.text});
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0], c.line) << c.name;
    EXPECT_LE(lines[0].size(), 255u) << c.name;
  }
}

// Random settings and texts over a few bytes that fold together, lines
// compared with the plain reference form.
TEST(FormatDescLine, AgreesWithAScanPerRule) {
  std::mt19937 random(866);
  const std::string bytes = "aAbB  hH\x8D\xAD[0123\t.x";
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto draw = [&](std::size_t min_length, std::size_t max_length) {
    std::string text(min_length + pick(max_length - min_length + 1), ' ');
    for (char& byte : text) byte = bytes[pick(bytes.size())];
    return text;
  };
  const std::int32_t widths[] = {-1, 0, 1, 5, 45, 80, 255, 2147483647};
  const std::int32_t colours[] = {0, 7, 10, 14, 100, -3, -2147483647 - 1};
  for (int round = 0; round < 3000; ++round) {
    Settings settings;
    settings.CutDLC = static_cast<std::int32_t>(pick(2));
    settings.MaxDescLines = static_cast<std::int32_t>(pick(5));
    settings.DescLineLen = widths[pick(std::size(widths))];
    settings.DescColor = colours[pick(std::size(colours))];
    for (std::size_t i = pick(3); i > 0; --i) settings.SkipDescLine.push_back(draw(2, 4));
    for (std::size_t i = pick(8); i > 0; --i) {
      settings.Replace.push_back({draw(1, 3), draw(0, pick(4) == 0 ? 12 : 3)});
    }
    for (std::size_t i = pick(3); i > 0; --i) {
      settings.HighlightChars.push_back({colours[pick(std::size(colours))], draw(1, 3)});
    }
    std::size_t highlights = pick(10) == 0 ? 1024 : pick(12);
    for (std::size_t i = 0; i < highlights; ++i) {
      settings.Highlight.push_back({colours[pick(std::size(colours))], draw(1, 4)});
    }
    std::vector<std::string> texts;
    for (std::size_t i = 1 + pick(6); i > 0; --i) texts.push_back(draw(1, pick(4) == 0 ? 255 : 40));

    std::vector<std::string> expected;
    for (const std::string& text : texts) {
      std::optional<std::string> line =
          reference::ReferenceFormat(settings, static_cast<int>(expected.size()), text);
      if (line) expected.push_back(*line);
    }
    ASSERT_EQ(Format(settings, texts), expected) << "round " << round;
  }
}

// Lists filled to their capacities, each with one short rule last that
// occurs; the others are texts of 253 bytes of many different bytes, which
// never occur in these short texts and make sets too large for a full
// transition table.
TEST(FormatDescLine, FullListsOfLongTexts) {
  Settings settings = Unpadded();
  auto long_text = [](std::size_t seed) {
    std::string text(253, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char>(0x21 + (seed * 7 + i * 13) % 60);
    }
    text[0] = 'y';
    return text;
  };
  for (std::size_t i = 0; i + 1 < kMaxSkipDescLines; ++i) {
    settings.SkipDescLine.push_back(long_text(i));
  }
  settings.SkipDescLine.push_back("zz");
  for (std::size_t i = 0; i + 1 < kMaxReplaces; ++i) {
    settings.Replace.push_back({long_text(i), "q"});
  }
  settings.Replace.push_back({"c", "d"});
  for (std::size_t i = 0; i + 1 < kMaxHighlights; ++i) {
    settings.Highlight.push_back({static_cast<std::int32_t>(i), long_text(i)});
  }
  settings.Highlight.push_back({3, "b"});
  EXPECT_EQ(Format(settings, {"abc", "a zz"}), (std::vector<std::string>{"\\10a\\03b\\10d"}));
}

TEST(FormatDescLine, AddsOneLineAndChangesNothingElse) {
  Settings settings;
  settings.DescLineLen = 3;
  DescLineFormatter formatter(settings);
  TextArena arena;
  std::string_view before = arena.Keep("before");
  FileEntry entry;
  entry.Name = "A.ZIP";
  entry.Size = 7;
  entry.Lines = arena.Keep("kept\n");
  entry.LineCount = 1;
  formatter.FormatDescLine(entry, "x", arena);
  EXPECT_EQ(entry.LineCount, 2);
  EXPECT_EQ(entry.Lines, "kept\n\\10x  \n");
  EXPECT_EQ(entry.Name, "A.ZIP");
  EXPECT_EQ(entry.Size, 7);
  EXPECT_TRUE(entry.InfoLine.empty());
  EXPECT_EQ(before, "before");
}

TEST(FormatDescLine, TracesWhatBecameOfEachText) {
  Settings settings;
  settings.CutDLC = 1;
  settings.MaxDescLines = 3;
  settings.DescLineLen = 10;
  settings.SkipDescLine = {"uploaded", "BY"};
  settings.Replace = {{"dos", "DOS/Win"}, {"never", "x"}, {"win", "W"}};
  settings.Highlight = {{11, "zip"}, {12, "ZIP"}, {13, "late"}, {14, "ab"}};
  DescLineFormatter formatter(settings);
  TextArena arena;
  FileEntry entry;
  DescLineTrace trace;
  using Rules = std::vector<std::uint32_t>;

  // The counter goes, the first and third rules replace, the width keeps
  // 10 of the 20 bytes; both zip rules find their text in what is kept,
  // "late" only beyond it.
  formatter.FormatDescLine(entry, "[05] zip for dos late", arena, trace);
  EXPECT_EQ(trace.fate, DescLineTrace::Fate::kFormatted);
  EXPECT_EQ(trace.working, "zip for DOS/W late");
  EXPECT_EQ(trace.kept, 10u);
  EXPECT_EQ(trace.replaces, (Rules{0, 2}));
  EXPECT_EQ(trace.highlights, (Rules{0, 1}));
  EXPECT_EQ(trace.skips, Rules{});

  // Both skip texts are found in the raw text, in either case.
  formatter.FormatDescLine(entry, "Uploaded by a caller", arena, trace);
  EXPECT_EQ(trace.fate, DescLineTrace::Fate::kSkipped);
  EXPECT_EQ(trace.skips, (Rules{0, 1}));
  EXPECT_EQ(trace.replaces, Rules{});

  // A short text is kept whole.
  formatter.FormatDescLine(entry, "abab", arena, trace);
  EXPECT_EQ(trace.working, "abab");
  EXPECT_EQ(trace.kept, 4u);
  EXPECT_EQ(trace.highlights, Rules{3});
  formatter.FormatDescLine(entry, "more", arena, trace);
  EXPECT_EQ(trace.kept, 4u);
  // The entry is full.
  formatter.FormatDescLine(entry, "dos", arena, trace);
  EXPECT_EQ(trace.fate, DescLineTrace::Fate::kCapped);
  EXPECT_EQ(trace.replaces, Rules{});

  // The lines are those of a run without a trace.
  EXPECT_EQ(LinesOf(entry), Format(settings, {"[05] zip for dos late", "Uploaded by a caller",
                                              "abab", "more", "dos"}));
}

}  // namespace
}  // namespace tabulon
