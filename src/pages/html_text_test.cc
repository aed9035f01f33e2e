#include "pages/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

std::string Escaped(std::string_view utf8) {
  std::string html;
  AppendEscaped(html, utf8);
  return html;
}

std::string Screen(std::string_view cp866) {
  std::string html;
  AppendScreenText(html, cp866);
  return html;
}

// The page text of one marked description line, in the colour state that
// a description starts with.
std::string Line(std::string_view marked, int own_colour = 10) {
  std::vector<ColouredByte> visible;
  int colour = 7;
  DecodeColours(marked, colour, visible);
  std::string html;
  AppendColouredLine(html, visible, own_colour);
  return html;
}

TEST(HtmlText, EscapesTheCharactersOfMarkup) {
  EXPECT_EQ(Escaped("<a href=\"x\">&amp;</a> 'q'"),
            "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt; 'q'");
  EXPECT_EQ(Escaped("\xD0\x9F plain"), "\xD0\x9F plain");
}

TEST(HtmlText, ShowsTheBytesAsTheScreenShowsThem) {
  // Code page 866 letters and box drawing, control bytes as their
  // pictures, NUL as a blank, and the markup characters escaped.
  EXPECT_EQ(Screen("\x8F\xE0\xA8\xA2\xA5\xE2"), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
  EXPECT_EQ(Screen("\xDB\xFE"), "\xE2\x96\x88\xE2\x96\xA0");
  EXPECT_EQ(Screen(std::string("\x01\x09\x7F\x00", 4)), "\xE2\x98\xBA\xE2\x97\x8B\xE2\x8C\x82 ");
  EXPECT_EQ(Screen("<script>&\""), "&lt;script&gt;&amp;&quot;");
}

TEST(HtmlText, TakesACommandLineTextAsUtf8OrElseAsCodePage866) {
  struct Case {
    std::string text;
    std::string html;
  } cases[] = {
      {"Files <new> & \"old\"", "Files &lt;new&gt; &amp; &quot;old&quot;"},
      // "Файлы" in UTF-8, then the same word in code page 866.
      {"\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B"},
      {"\x94\xA0\xA9\xAB\xEB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B"},
      // A bell shows as its picture; U+0085 and U+FFFE, which a page may
      // not hold, as U+FFFD.
      {"a\x07z", "a\xE2\x80\xA2z"},
      {"a\xC2\x85z", "a\xEF\xBF\xBDz"},
      {"a\xEF\xBF\xBEz", "a\xEF\xBF\xBDz"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentText(c.text), c.html) << c.text;
}

TEST(HtmlText, NamesTheColourClassByTheLowFourBits) {
  EXPECT_EQ(ColourClass(0), "c0");
  EXPECT_EQ(ColourClass(7), "c7");
  EXPECT_EQ(ColourClass(15), "c15");
  EXPECT_EQ(ColourClass(16), "c0");
  EXPECT_EQ(ColourClass(99), "c3");
  EXPECT_EQ(ColourClass(-1), "c15");
}

TEST(AnchorId, KeepsPlainNameBytesAndEncodesEveryOther) {
  struct Case {
    std::string name;
    std::string id;
  } cases[] = {
      {"ALPHA.ARJ", "ALPHA.ARJ"},
      {"my_file-1.~z", "my_file-1.~z"},
      {"A B", "A=20B"},
      {"\"<>&'#%=/", "=22=3C=3E=26=27=23=25=3D=2F"},
      {"\x8F\xE0\xA8.ZIP", "\xD0\x9F\xD1\x80\xD0\xB8.ZIP"},
      {"\xF0\xF7", "\xD0\x81\xD1\x9E"},  // Ё and ў
      {"\xB0\xDB\xFF", "=B0=DB=FF"},     // shading, a block, the no-break space
      {std::string("\x00\x09", 2), "=00=09"},
      {"", "="},
  };
  for (const Case& c : cases) EXPECT_EQ(AnchorId(c.name), c.id) << c.name;
}

TEST(AnchorId, GivesEveryFileItsOwnId) {
  // The first "A" keeps its id; the later ones skip "A-2", which a file
  // has as its own.
  EXPECT_EQ(UniqueAnchorIds({"A", "A", "A-2", "A", "B"}),
            (std::vector<std::string>{"A", "A-3", "A-2", "A-4", "B"}));
  EXPECT_EQ(UniqueAnchorIds({"A B", "A=20B", "A B"}),
            (std::vector<std::string>{"A=20B", "A=3D20B", "A=20B-2"}));
  std::vector<std::string> many(1000, "SAME.ZIP");
  std::vector<std::string> ids = UniqueAnchorIds(many);
  EXPECT_EQ(ids[0], "SAME.ZIP");
  EXPECT_EQ(ids[1], "SAME.ZIP-2");
  EXPECT_EQ(ids[999], "SAME.ZIP-1000");
}

TEST(PercentEncoded, KeepsOnlyTheUnreservedBytes) {
  EXPECT_EQ(PercentEncoded("A-Z.a_z~09"), "A-Z.a_z~09");
  EXPECT_EQ(PercentEncoded("a b/c:d?e#f%g&\"<\x8F\xFF\n"),
            "a%20b%2Fc%3Ad%3Fe%23f%25g%26%22%3C%8F%FF%0A");
  EXPECT_EQ(PercentEncoded(std::string("\0", 1)), "%00");
  EXPECT_EQ(PercentEncoded(""), "");
}

TEST(AnchorId, LinksWithTheBytesBeyondAsciiPercentEncoded) {
  EXPECT_EQ(AnchorHref("ALPHA.ARJ"), "#ALPHA.ARJ");
  EXPECT_EQ(AnchorHref("A=20B"), "#A=20B");
  EXPECT_EQ(AnchorHref("\xD0\x9F\xD1\x80.ZIP"), "#%D0%9F%D1%80.ZIP");
}

TEST(ColouredLine, WritesOneSpanPerRunOfAnotherColour) {
  struct Case {
    std::string marked;
    std::string html;
  } cases[] = {
      // The formatter's worked example: blanks stay in the run before them.
      {"\\10Packer for DOS/Win, makes \\145 \\11Z\\13IP \\10files        ",
       "Packer for DOS/Win, makes <i class=c14>5 </i><i class=c11>Z</i>"
       "<i class=c13>IP </i>files"},
      {"\\10  v\\142\\10.\\145 \\10for DOS/Win     ",
       "  v<i class=c14>2</i>.<i class=c14>5 </i>for DOS/Win"},
      // Leading blanks join the first run after them.
      {"\\14  5 \\10files    ", "<i class=c14>  5 </i>files"},
      {"\\10" + std::string(45, ' '), ""},
      {"", ""},
      // Colours count modulo 16, and equal colours make one run.
      {"\\26abc", "abc"},
      {"\\14a\\30b\\10 \\14c", "<i class=c14>ab c</i>"},
      // Text is escaped inside a run; a percent sign is text.
      {"\\14<b>&\\10 50%01", "<i class=c14>&lt;b&gt;&amp; </i>50%01"},
      {"\\1500\\99x", "<i class=c15>00</i><i class=c3>x</i>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.marked), c.html) << c.marked;
  // Text before any escape is light gray, which is no run of its own when
  // it is the own colour.
  EXPECT_EQ(Line("plain", 7), "plain");
  EXPECT_EQ(Line("plain", 10), "<i class=c7>plain</i>");
}

}  // namespace
}  // namespace tabulon
