#include "view/browse_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

using test_sets::Sp;
using Kind = BrowseKey::Kind;

// The fourteen names of the browsing set, in code page 866: Latin and
// Cyrillic, upper and lower case, and the Latin P beside the Cyrillic Р.
const std::vector<std::string> kNames = {
    "ALPHA.ARJ",                     // 0
    "BETA.TXT",                      // 1
    "gamma.zip",                     // 2
    "DELTA.DOC",                     // 3
    "\x8F\x90\x88\x82\x85\x92.TXT",  // 4 ПРИВЕТ.TXT
    "EPSILON.TXT",                   // 5
    "ZETA.ZIP",                      // 6
    "\xAF\xE0\xA8\xAC\xA5\xE0.doc",  // 7 пример.doc
    "ETA.ARJ",                       // 8
    "THETA.TXT",                     // 9
    "IOTA.ZIP",                      // 10
    "PI.TXT",                        // 11 Latin P
    "LAMBDA.TXT",                    // 12
    "\x90\x85\x8A\x80.TXT",          // 13 РЕКА.TXT, Cyrillic Р
};

std::string Padded(const std::string& name) {
  return name + Sp(12 - static_cast<int>(name.size()));
}

// The screen pages of the browsing set: 3 columns, 2 rows, no side space, so
// its 14 files lie on three pages of 6, 6 and 2.
std::string BrowsingPages() {
  std::string text =
      "3\r\n2\r\n12\r\n14\r\n3\r\n%01\\01\\15\r\n%01\\01\\14\r\n%00\r\n\\07\r\n\\14\r\n\r\n" +
      Sp(10) + "\r\n0\r\n2\r\n1.4k\r\n";
  for (std::size_t page = 0; page < 3; ++page) {
    text += page == 0 ? "  \r\n" : " \\15\x1E\r\n";
    for (std::size_t row = 0; row < 2; ++row) {
      text += "\\07";
      for (std::size_t column = 0; column < 3; ++column) {
        std::size_t file = page * 6 + row * 3 + column;
        text += file < kNames.size() ? Padded(kNames[file]) : Sp(12);
      }
      text += " \\02\xB2\r\n";
    }
    text += Sp(34) + (page < 2 ? "\\15\x1F\r\n" : " \r\n");
  }
  return text;
}

// Every file's info line is "info" and its number; file 5 has one line of
// description.
std::string BrowsingDescriptions() {
  std::string index;
  std::string blocks;
  int line = 15;
  for (int file = 1; file <= 14; ++file) {
    index += std::to_string(line) + "\r\n";
    blocks += "\\15info " + std::to_string(file) + "\r\n";
    if (file == 5) {
      blocks += "1\r\n\\10Privet    \r\n";
      line += 3;
    } else {
      blocks += "0\r\n";
      line += 2;
    }
  }
  return index + blocks;
}

// The name list of the browsing set, as tabulon writes it.
std::string BrowsingNames() {
  std::string text;
  for (const std::string& name : kNames) text += Padded(name) + "\r\n";
  return text;
}

const std::string kNameList = BrowsingNames();
const std::string kPages = BrowsingPages();
const std::string kDescriptions = BrowsingDescriptions();
const SetBytes kSet{kNameList, kPages, kDescriptions};
const SetPaths kPaths = PathsOfSet("SET");

std::unique_ptr<Browser> Open(const SetBytes& set = kSet, const SetPaths& paths = kPaths) {
  BrowserOpening opening = Browser::Open(set, paths, "SET");
  EXPECT_EQ(opening.error, "");
  if (opening.browser) opening.browser->Resize(40, 100);
  return std::move(opening.browser);
}

BrowseKey Key(Kind kind) { return BrowseKey::Of(kind); }
BrowseKey Text(char32_t text) { return BrowseKey::Text(text); }

// Types each character of UTF-8 ASCII text.
void Type(Browser& browser, std::string_view text) {
  for (char c : text) browser.Handle(Text(static_cast<unsigned char>(c)));
}

void MoveTo(Browser& browser, std::int64_t file) {
  browser.Handle(Key(Kind::kHome));
  for (std::int64_t i = 0; i < file; ++i) browser.Handle(Key(Kind::kRight));
  ASSERT_EQ(browser.cursor(), file);
}

std::string PlainScreen(const Browser& browser) { return TerminalText(browser.Screen(), false); }

TEST(Browser, OpensOnTheFirstFileAndMeasuresTheScreen) {
  std::unique_ptr<Browser> browser = Open();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->cursor(), 0);
  EXPECT_EQ(browser->page(), 0);
  // The title, the top line, 2 rows, the bottom line, the info line, one
  // line of description, the message line; the widest line is a row line.
  EXPECT_EQ(browser->NeededLines(), 8);
  EXPECT_EQ(browser->NeededColumns(), 38);

  GoldenArea golden = ThreeFileArea();
  BrowserOpening area = Browser::Open(SetBytes{golden.names, golden.pages, golden.descriptions},
                                      PathsOfSet("AREA"), "AREA");
  ASSERT_NE(area.browser, nullptr) << area.error;
  // 14 rows and ALPHA.ARJ's two description lines of 45 characters.
  EXPECT_EQ(area.browser->NeededLines(), 21);
  EXPECT_EQ(area.browser->NeededColumns(), 45);
}

TEST(Browser, MovesInThePageLayout) {
  // Files run across a row of three, then down; pages hold six: files 0-5,
  // 6-11 and 12-13.
  struct Case {
    std::int64_t from;
    Kind key;
    std::int64_t to;
  } cases[] = {
      {0, Kind::kRight, 1},      {2, Kind::kRight, 3},   // a row's last cell to the next row
      {5, Kind::kRight, 6},                              // the page's last cell to the next page
      {13, Kind::kRight, 13},                            // past the last file: nothing
      {3, Kind::kLeft, 2},       {6, Kind::kLeft, 5},    // back to the page before
      {0, Kind::kLeft, 0},                               // before the first: nothing
      {0, Kind::kDown, 3},       {4, Kind::kDown, 7},    // the bottom row to the next page's top
      {9, Kind::kDown, 12},      {10, Kind::kDown, 13},  // onto the last page
      {11, Kind::kDown, 13},                             // below it no file: the last file
      {12, Kind::kDown, 12},     {13, Kind::kDown, 13},  // the last row: nothing
      {3, Kind::kUp, 0},         {7, Kind::kUp, 4},      // the top row to the page before's bottom
      {12, Kind::kUp, 9},        {1, Kind::kUp, 1},      // the first row: nothing
      {1, Kind::kPageDown, 7},   {5, Kind::kPageDown, 11},  // the same cell a page on
      {7, Kind::kPageDown, 13},  {8, Kind::kPageDown, 13},  // no file in that cell: the last
      {12, Kind::kPageDown, 12},                            // the last page: nothing
      {13, Kind::kPageUp, 7},    {12, Kind::kPageUp, 6},   {7, Kind::kPageUp, 1},
      {3, Kind::kPageUp, 3},  // the first page: nothing
      {9, Kind::kHome, 0},       {2, Kind::kEnd, 13},      {0, Kind::kOther, 0},
  };
  std::unique_ptr<Browser> browser = Open();
  for (const Case& c : cases) {
    MoveTo(*browser, c.from);
    EXPECT_EQ(browser->Handle(Key(c.key)), Browser::Outcome::kGoOn);
    EXPECT_EQ(browser->cursor(), c.to) << "from " << c.from << " key " << static_cast<int>(c.key);
    EXPECT_EQ(browser->page(), c.to / 6);
  }
}

TEST(Browser, SpaceTagsAndUntagsTheFileUnderTheCursor) {
  std::unique_ptr<Browser> browser = Open();
  MoveTo(*browser, 7);
  browser->Handle(Text(U' '));
  MoveTo(*browser, 9);
  browser->Handle(Text(U' '));
  EXPECT_EQ(browser->cursor(), 9);  // the cursor stays
  EXPECT_TRUE(browser->Tagged(7));
  EXPECT_TRUE(browser->Tagged(9));
  EXPECT_FALSE(browser->Tagged(8));
  EXPECT_EQ(browser->TaggedCount(), 2);
  browser->Handle(Text(U' '));
  EXPECT_FALSE(browser->Tagged(9));
  EXPECT_EQ(browser->TaggedCount(), 1);
  // Tagged files on the screen: file 7 with the tagged colour, yellow.
  std::vector<ScreenLine> screen = browser->Screen();
  ASSERT_GE(screen.size(), 3u);
  EXPECT_EQ(screen[2][12], (ScreenCell{U'\u043F', 14, 0}));  // п of пример, row 1 of page 2
  EXPECT_EQ(screen[2][0], (ScreenCell{U'Z', 7, 0}));
  EXPECT_EQ(screen[0][0].glyph, U'f');  // the title
  EXPECT_NE(TerminalText({screen[0]}, false).find("file 10 of 14, page 2 of 3, 1 tagged  SET"),
            std::string::npos);
}

TEST(Browser, TaggedNamesComeFromTheNameListInTheOrderOfTheSet) {
  std::unique_ptr<Browser> browser = Open();
  EXPECT_TRUE(browser->TaggedNames().empty());
  for (std::int64_t file : {13, 7, 0, 9, 9}) {  // 9 tagged and untagged again
    MoveTo(*browser, file);
    browser->Handle(Text(U' '));
  }
  EXPECT_EQ(browser->TaggedNames(),
            (std::vector<std::string>{"ALPHA.ARJ", "\xAF\xE0\xA8\xAC\xA5\xE0.doc",
                                      "\x90\x85\x8A\x80.TXT"}));

  // The name list's own bytes, not the names that the pages show; lines
  // beyond the files are not read.
  std::string names = kNameList;
  names.replace(0, 12, "ALPHA.ARJ  \t");
  names += "EXTRA.TXT   \r\n";
  BrowserOpening opening = Browser::Open(SetBytes{names, kPages, kDescriptions}, kPaths, "SET");
  ASSERT_NE(opening.browser, nullptr) << opening.error;
  opening.browser->Resize(40, 100);
  opening.browser->Handle(Text(U' '));
  opening.browser->Handle(Key(Kind::kEnd));
  opening.browser->Handle(Text(U' '));
  EXPECT_EQ(opening.browser->TaggedNames(),
            (std::vector<std::string>{"ALPHA.ARJ  \t", "\x90\x85\x8A\x80.TXT"}));
}

TEST(Browser, ANameListThatEndsTooSoonIsNotOpened) {
  struct Case {
    std::string names;
    const char* error;
  } cases[] = {
      {"", "SET.nmf: file ends after 0 names; SET.str names 14 files"},
      {kNameList.substr(0, 13 * 14), "SET.nmf: file ends after 13 names; SET.str names 14 files"},
      {kNameList.substr(0, 14) + "\x1A" + kNameList.substr(14),
       "SET.nmf: file ends after 1 name; SET.str names 14 files"},
  };
  for (const Case& c : cases) {
    BrowserOpening opening = Browser::Open(SetBytes{c.names, kPages, kDescriptions}, kPaths, "SET");
    EXPECT_EQ(opening.browser, nullptr);
    EXPECT_EQ(opening.error, c.error);
  }
}

// The last line tells the keys while it has nothing else to show: all of
// them where the terminal is wide enough, otherwise those that tag, find
// and quit, cut at the terminal's edge.
TEST(Browser, TheLastLineShowsTheKeysWhenNoMessageIsThere) {
  const std::string keys =
      "\xE2\x86\x91\xE2\x86\x93\xE2\x86\x90\xE2\x86\x92 PgUp PgDn Home End move  Space tags"
      "  / finds a name  q quits\n";
  const std::string short_keys = "Space tags  / finds a name  q quits\n";
  struct Case {
    int columns;
    std::string line;
  } cases[] = {
      {100, keys},
      {65, keys},
      {64, short_keys},
      {38, short_keys},
  };
  std::unique_ptr<Browser> browser = Open();
  for (const Case& c : cases) {
    browser->Resize(8, c.columns);
    std::vector<ScreenLine> screen = browser->Screen();
    ASSERT_EQ(screen.size(), 8u);
    EXPECT_EQ(TerminalText({screen[7]}, false), c.line) << c.columns;
    EXPECT_EQ(screen[7][0].foreground, 7);
    EXPECT_EQ(screen[7][0].background, 0);
  }
  browser->Resize(8, 100);
  // The search being typed and a message take the line; the keys come back
  // with the next key.
  browser->Handle(Text(U'/'));
  EXPECT_EQ(TerminalText({browser->Screen()[7]}, false), "/\n");
  Type(*browser, "XY");
  browser->Handle(Key(Kind::kEnter));
  EXPECT_EQ(TerminalText({browser->Screen()[7]}, false), "no name begins with \"XY\"\n");
  browser->Handle(Key(Kind::kRight));
  EXPECT_EQ(TerminalText({browser->Screen()[7]}, false), keys);
}

TEST(Browser, QAndEscapeQuit) {
  std::unique_ptr<Browser> browser = Open();
  EXPECT_EQ(browser->Handle(Text(U'q')), Browser::Outcome::kQuit);
  EXPECT_EQ(browser->Handle(Key(Kind::kEscape)), Browser::Outcome::kQuit);
  EXPECT_EQ(browser->Handle(Text(U'Q')), Browser::Outcome::kGoOn);
  EXPECT_EQ(browser->Handle(Text(U'x')), Browser::Outcome::kGoOn);
}

TEST(Browser, SearchFindsANameByItsStartInEitherAlphabet) {
  struct Case {
    std::int64_t from;
    std::u32string typed;
    std::int64_t to;
    std::string message;  // code page 866
  } cases[] = {
      {0, U"g", 2, ""},                                       // a lower-case name
      {0, U"GAM", 2, ""},                                     // any case
      {2, U"g", 2, "search went round from the first file"},  // only the cursor's own file
      {0, U"\u043F\u0440", 4, ""},                            // пр finds ПРИВЕТ.TXT
      {4, U"\u041F\u0420", 7, ""},  // ПР finds пример.doc after it
      {7, U"\u043F\u0440", 4, "search went round from the first file"},
      {0, U"e", 5, ""},
      {5, U"e", 8, ""},
      {8, U"e", 5, "search went round from the first file"},
      {0, U"p", 11, ""},       // Latin p: PI.TXT, not a Cyrillic name
      {0, U"\u0440", 13, ""},  // Cyrillic р: РЕКА.TXT, not PI.TXT
      {0, U"\u0420\u0415\u041A\u0410.TXT", 13, ""},
      {0, U"pi.txt", 11, ""},  // the whole name
      {0, U"pi.txt ", 0, "no name begins with \"pi.txt \""},
      {3, U"xyz", 3, "no name begins with \"xyz\""},
      {3, U"\u043F\u0440x", 3, "no name begins with \"\xAF\xE0x\""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Browser> browser = Open();
    MoveTo(*browser, c.from);
    browser->Handle(Text(U'/'));
    EXPECT_TRUE(browser->searching());
    for (char32_t ch : c.typed) browser->Handle(Text(ch));
    browser->Handle(Key(Kind::kEnter));
    EXPECT_FALSE(browser->searching());
    EXPECT_EQ(browser->cursor(), c.to) << c.from << " " << c.message;
    EXPECT_EQ(browser->MessageLine(), c.message) << c.from;
  }
}

TEST(Browser, SearchIsTypedOnTheMessageLine) {
  std::unique_ptr<Browser> browser = Open();
  browser->Handle(Text(U'/'));
  EXPECT_EQ(browser->MessageLine(), "/");
  Type(*browser, "zq");  // q is a letter here, not the end
  EXPECT_EQ(browser->MessageLine(), "/zq");
  browser->Handle(Key(Kind::kRight));  // other keys wait
  browser->Handle(Text(U'\u4E2D'));    // code page 866 has no such letter
  browser->Handle(Text(U'\t'));
  browser->Handle(Key(Kind::kBackspace));
  EXPECT_EQ(browser->MessageLine(), "/z");
  browser->Handle(Text(U'\u0436'));  // ж
  EXPECT_EQ(browser->MessageLine(), "/z\xA6");
  EXPECT_EQ(TerminalText({browser->Screen().back()}, false), "/z\xD0\xB6\n");
  browser->Handle(Key(Kind::kBackspace));
  browser->Handle(Key(Kind::kEnter));
  EXPECT_EQ(browser->cursor(), 6);  // ZETA.ZIP
  EXPECT_EQ(browser->MessageLine(), "");

  // At most a name's 12 characters.
  browser->Handle(Text(U'/'));
  Type(*browser, "ABCDEFGHIJKLMN");
  EXPECT_EQ(browser->MessageLine(), "/ABCDEFGHIJKL");
  // Escape gives the search up and stays.
  EXPECT_EQ(browser->Handle(Key(Kind::kEscape)), Browser::Outcome::kGoOn);
  EXPECT_FALSE(browser->searching());
  EXPECT_EQ(browser->cursor(), 6);
  EXPECT_EQ(browser->MessageLine(), "");
  // Backspace on nothing typed is nothing.
  browser->Handle(Text(U'/'));
  browser->Handle(Key(Kind::kBackspace));
  EXPECT_EQ(browser->MessageLine(), "/");
}

TEST(Browser, EnterAloneRunsTheLastSearchAgain) {
  std::unique_ptr<Browser> browser = Open();
  // Nothing searched yet: Enter alone does nothing.
  browser->Handle(Text(U'/'));
  browser->Handle(Key(Kind::kEnter));
  EXPECT_EQ(browser->cursor(), 0);
  EXPECT_EQ(browser->MessageLine(), "");
  browser->Handle(Text(U'/'));
  Type(*browser, "E");
  browser->Handle(Key(Kind::kEnter));
  EXPECT_EQ(browser->cursor(), 5);
  browser->Handle(Text(U'/'));
  browser->Handle(Key(Kind::kEnter));
  EXPECT_EQ(browser->cursor(), 8);
  browser->Handle(Text(U'/'));
  browser->Handle(Key(Kind::kEnter));
  EXPECT_EQ(browser->cursor(), 5);
  EXPECT_EQ(browser->MessageLine(), "search went round from the first file");
  // The message lasts until the next key.
  browser->Handle(Key(Kind::kRight));
  EXPECT_EQ(browser->MessageLine(), "");
}

TEST(Browser, NotFoundSaysSoOnTheLastLine) {
  std::unique_ptr<Browser> browser = Open();
  browser->Handle(Text(U'/'));
  Type(*browser, "XY");
  browser->Handle(Key(Kind::kEnter));
  std::vector<ScreenLine> screen = browser->Screen();
  ASSERT_EQ(screen.size(), 8u);
  EXPECT_EQ(TerminalText({screen[7]}, false), "no name begins with \"XY\"\n");
}

// The tiny set of 1 column and 2 rows, worked out by hand.
TEST(Browser, ScreenShowsTheTitleThePageAndTheFile) {
  BrowserOpening opening = Browser::Open(
      SetBytes{test_sets::kTinyNames, test_sets::kTinyPages, test_sets::kTinyDescriptions},
      PathsOfSet("TINY"), "/srv/\xD0\xB1/TINY");
  ASSERT_NE(opening.browser, nullptr) << opening.error;
  Browser& browser = *opening.browser;
  EXPECT_EQ(browser.NeededLines(), 8);
  EXPECT_EQ(browser.NeededColumns(), 19);  // the info lines
  browser.Resize(8, 60);
  const std::string block = "\xE2\x96\x88";
  const std::string shade = "\xE2\x96\x93";
  EXPECT_EQ(PlainScreen(browser),
            "file 1 of 3, page 1 of 2  /srv/\xD0\xB1/TINY\n"
            "  \n"
            "A.TXT        " +
                block +
                "\n"
                "B.TXT        " +
                shade +
                "\n"
                "          \xE2\x96\xBC\n"
                "01-Jan-2004    100 \n"
                "\n"
                "Space tags  / finds a name  q quits\n");
  browser.Handle(Key(Kind::kEnd));
  browser.Handle(Text(U' '));
  EXPECT_EQ(PlainScreen(browser),
            "file 3 of 3, page 2 of 2, 1 tagged  /srv/\xD0\xB1/TINY\n"
            " \xE2\x96\xB2\n"
            "C.TXT        " +
                shade +
                "\n"
                "             " +
                block +
                "\n"
                "           \n"
                "02-Jan-2004\xE2\x96\xA0   1.2k\n"
                "Tiny file \n"
                "Space tags  / finds a name  q quits\n");
  // The title in the frame colours, black on green; the selected tagged
  // name yellow on blue.
  std::vector<ScreenLine> screen = browser.Screen();
  EXPECT_EQ(screen[0][0], (ScreenCell{U'f', 0, 2}));
  EXPECT_EQ(screen[2][0], (ScreenCell{U'C', 14, 1}));
  // A narrower terminal cuts the title, and the title alone.
  browser.Resize(8, 19);
  screen = browser.Screen();
  EXPECT_EQ(TerminalText({screen[0]}, false), "file 3 of 3, page 2\n");
  EXPECT_EQ(TerminalText({screen[5]}, false), "02-Jan-2004\xE2\x96\xA0   1.2k\n");
  EXPECT_EQ(TerminalText({screen[7]}, false), "Space tags  / finds\n");
}

TEST(Browser, ATerminalTooSmallGetsAMessageAndOnlyQuitKeys) {
  BrowserOpening opening = Browser::Open(
      SetBytes{test_sets::kTinyNames, test_sets::kTinyPages, test_sets::kTinyDescriptions},
      PathsOfSet("TINY"), "TINY");
  ASSERT_NE(opening.browser, nullptr) << opening.error;
  Browser& browser = *opening.browser;
  browser.Resize(8, 19);
  EXPECT_TRUE(browser.Fits());
  browser.Resize(7, 19);
  EXPECT_FALSE(browser.Fits());
  browser.Resize(8, 18);
  EXPECT_FALSE(browser.Fits());
  EXPECT_EQ(PlainScreen(browser),
            "The terminal is 18\n"
            "x 8; this set\n"
            "needs 19 x 8\n"
            "(columns x lines).\n"
            "Make it larger, or\n"
            "press q to quit.\n");
  browser.Resize(3, 18);
  EXPECT_EQ(PlainScreen(browser),
            "The terminal is 18\n"
            "x 3; this set\n"
            "needs 19 x 8\n");
  browser.Resize(2, 4);  // words longer than a line are cut
  EXPECT_EQ(PlainScreen(browser), "The\nterm\n");
  browser.Resize(0, 0);
  EXPECT_TRUE(browser.Screen().empty());

  browser.Resize(3, 18);
  EXPECT_EQ(browser.Handle(Key(Kind::kRight)), Browser::Outcome::kGoOn);
  EXPECT_EQ(browser.Handle(Text(U' ')), Browser::Outcome::kGoOn);
  EXPECT_EQ(browser.Handle(Text(U'/')), Browser::Outcome::kGoOn);
  EXPECT_EQ(browser.cursor(), 0);
  EXPECT_EQ(browser.TaggedCount(), 0);
  EXPECT_FALSE(browser.searching());
  EXPECT_EQ(browser.Handle(Text(U'q')), Browser::Outcome::kQuit);
  EXPECT_EQ(browser.Handle(Key(Kind::kEscape)), Browser::Outcome::kQuit);
  // Larger again, the screen is back.
  browser.Resize(8, 19);
  EXPECT_EQ(TerminalText({browser.Screen()[1]}, false), "  \n");
}

TEST(Browser, ScreenHoldsThePageDrawingOfTheCursorsFile) {
  std::unique_ptr<Browser> browser = Open();
  const SetDrawing drawing(kSet, kPaths);
  for (std::int64_t file : {0, 4, 7, 13}) {
    MoveTo(*browser, file);
    // The file's page with the file selected and none tagged, and its
    // description, as a drawing of that file shows them.
    ScreenWriter writer(true);
    std::string error;
    ASSERT_TRUE(drawing.DrawPage(file / 6, file, {}, writer, error)) << error;
    ASSERT_TRUE(drawing.DrawDescription(file, writer, error)) << error;
    std::vector<ScreenLine> screen = browser->Screen();
    ASSERT_EQ(screen.size(), 8u);
    std::string page =
        TerminalText(std::vector<ScreenLine>(screen.begin() + 1, screen.end()), true);
    EXPECT_TRUE(page.starts_with(writer.Text())) << file;
  }
}

TEST(Browser, ASetThatCannotBeDrawnIsNotOpened) {
  GoldenArea golden = ThreeFileArea();
  std::string tiny_pages = test_sets::kTinyPages;
  std::string tiny_descriptions = test_sets::kTinyDescriptions;
  struct Case {
    std::string pages;
    std::string descriptions;
    const char* error;
  } cases[] = {
      {"2\r\n0\r\n", golden.descriptions,
       "SET.str:2: error: rows per page must be at least 1, found 0"},
      {tiny_pages.substr(0, tiny_pages.size() - 13), tiny_descriptions,
       "SET.str: file ends before the end of page 2 on line 23"},
      {tiny_pages, "4\r\n6\r\n99\r\n" + tiny_descriptions.substr(9),
       "SET.dsk:3: index line of file 3 names no line of the file: \"99\""},
  };
  for (const Case& c : cases) {
    BrowserOpening opening =
        Browser::Open(SetBytes{test_sets::kTinyNames, c.pages, c.descriptions}, kPaths, "SET");
    EXPECT_EQ(opening.browser, nullptr);
    EXPECT_EQ(opening.error, c.error);
  }
}

}  // namespace
}  // namespace tabulon
