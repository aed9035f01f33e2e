/*
 * Builds whole pages in memory from a small example set, or from name and description bytes
 * written in a test, and compares pieces of the resulting text byte for byte. The fixture turns
 * set bytes into a page through BuildHtmlPage. Between then cuts out one region to compare in
 * full, and Count shows that a rule or tag occurs exactly as often as it should. Because the
 * comparisons are literal, a change to the order of attributes, to spacing or to line ends in the
 * page shows up here.
 */
#include "pages/html_page.h"

#include <gtest/gtest.h>

#include <string>

#include "pages/html_policy_hash.h"
#include "pages/html_script.h"
#include "testing/golden_set.h"

namespace tabulon {
namespace {

// The text between the first occurrence of begin and the next of end,
// both included; "" when either is missing.
std::string Between(const std::string& page, const std::string& begin, const std::string& end) {
  std::size_t from = page.find(begin);
  if (from == std::string::npos) return "";
  // The search for end starts at begin itself, not after it, so an end that also occurs inside
  // begin would match there.
  std::size_t to = page.find(end, from);
  if (to == std::string::npos) return "";
  return page.substr(from, to + end.size() - from);
}

// The search resumes one byte after each hit, so overlapping hits count too: "aa" is found twice
// in "aaa".
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The form in which a Content-Security-Policy names inline content, single quotes included. The
// length of 32 is given explicitly because a digest may hold zero bytes.
std::string Hash(std::string_view text) {
  std::array<unsigned char, 32> digest = Sha256(text);
  return "'sha256-" + Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), 32)) +
         "'";
}

// GoogleTest makes a new fixture object for each test, so a test gets its own area_.
class HtmlPageTest : public testing::Test {
 protected:
  // Only names and descriptions vary; the screen pages stay those of the example area. The index
  // link, file order and downloads stay unset, so these pages have none of their markup.
  std::string Page(const std::string& names, const std::string& descriptions,
                   const std::string& title = "AREA") {
    HtmlPageOptions options;
    options.title = title;
    // The last field, the seconds, does not show in the header, which stops at 10:30.
    options.written = LocalTime{2004, 3, 15, 10, 30, 5};
    return BuildHtmlPage(SetBytes{names, area_.pages, descriptions}, options);
  }
  std::string Page() { return Page(area_.names, area_.descriptions); }

  GoldenArea area_ = ThreeFileArea();
};

// Text in the usual colour of its column carries no markup, so only the differing runs of a
// description get an i element. The mark is the exception and names its colour each time.
// GAMMA.ZIP has no description lines, hence neither a pre element nor an l class.
TEST_F(HtmlPageTest, ListsTheExampleSetEntryByEntry) {
  const std::string square = "\xE2\x96\xA0";
  EXPECT_EQ(Between(Page(), "<ol", "</ol>"),
            "<ol class=\"files\">\n"
            "<li class=\"l2\" id=\"ALPHA.ARJ\"><a href=\"#ALPHA.ARJ\">ALPHA.ARJ</a> "
            "<span>10-Mar-2004<span class=\"c10\">" +
                square +
                "</span></span> <span>2.3M</span> "
                "<pre>Packer for DOS/Win, makes <i class=c14>5 </i>"
                "<i class=c11>Z</i><i class=c13>IP </i>files\n"
                "  v<i class=c14>2</i>.<i class=c14>5 </i>for DOS/Win</pre>\n"
                "<li id=\"BETA.TXT\"><a href=\"#BETA.TXT\">BETA.TXT</a> "
                "<span>08-Mar-2004<span class=\"c10\">" +
                square +
                "</span></span> <span>512</span> <pre>Readme <i class=c14>"
                "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</i></pre>\n"
                "<li id=\"GAMMA.ZIP\"><a href=\"#GAMMA.ZIP\">GAMMA.ZIP</a> "
                "<span>08-Mar-2004</span> <span>4.8k</span>\n"
                "</ol>");
}

TEST_F(HtmlPageTest, HeaderGivesTheTitleCountSizeAndTimeOfTheSet) {
  std::string page = Page();
  EXPECT_EQ(Between(page, "<title>", "</title>"), "<title>AREA</title>");
  EXPECT_EQ(Between(page, "<h1>", "</p>"),
            "<h1>AREA</h1>\n<p class=\"about\">3 files, 2.3M in all, written "
            "<time datetime=\"2004-03-15T10:30\">15-Mar-2004 10:30</time></p>");
  EXPECT_EQ(Count(page, "<p class=\"tools\" hidden>"), 1);

  // AppendHeader puts the result of ArgumentText into the h1 as it stands, so the escaping must
  // already be done by then. The title element gets the same text.
  std::string escaped = Page(area_.names, area_.descriptions, "<b>Files & \"more\"</b>");
  EXPECT_EQ(Between(escaped, "<title>", "</title>"),
            "<title>&lt;b&gt;Files &amp; &quot;more&quot;&lt;/b&gt;</title>");
  EXPECT_EQ(Between(escaped, "<h1>", "</h1>"),
            "<h1>&lt;b&gt;Files &amp; &quot;more&quot;&lt;/b&gt;</h1>");
}

TEST_F(HtmlPageTest, StyleColoursTheColumnsAsMostOfTheSetIs) {
  std::string page = Page();
  // Names in the plain name colour 7, dates in 15, sizes in 14 and the
  // description text in 10, as the set writes them.
  EXPECT_EQ(Count(page, ".files li>a{color:#aaa}\n"), 1);
  EXPECT_EQ(Count(page, ".files li>span:nth-of-type(1){color:#fff}\n"), 1);
  EXPECT_EQ(Count(page, ".files li>span:nth-of-type(2){color:#ff5}\n"), 1);
  EXPECT_EQ(Count(page, ".files pre{color:#5f5}\n"), 1);
  // The palette, and the height of an entry of two lines.
  EXPECT_EQ(Count(page, ".c6{color:#a50}\n"), 1);
  EXPECT_EQ(Count(page, ".c9{color:#55f}\n"), 1);
  // Two lines of 1.25em make 250 hundredths, written 2.50em. The rule for narrow screens also
  // names l2 but with another height, so the count stays 1.
  EXPECT_EQ(Count(page, ".files .l2{contain-intrinsic-block-size:auto 2.50em}\n"), 1);
  // Height rules exist only for line counts above 1 that occur in the set.
  EXPECT_EQ(Count(page, ".l3{"), 0);
  EXPECT_EQ(Count(page, ".l1{"), 0);
  // Three columns of 12, 12 and 7, three gaps of 2 and the widest line, 37.
  EXPECT_EQ(Count(page, ".files{min-width:74ch}\n"), 1);
}

TEST_F(HtmlPageTest, PolicyAdmitsOnlyTheStyleAndScriptOfThePage) {
  std::string page = Page();
  std::string style = Between(page, "<style>", "</style>");
  // Stops here if the element is missing, since substr(7) on an empty string would throw.
  ASSERT_FALSE(style.empty());
  // Drops the 7 characters of the start tag and the 8 of the end tag, 15 together. A browser
  // hashes exactly the text between the tags, so one byte more or less would give another hash.
  style = style.substr(7, style.size() - 15);
  EXPECT_EQ(Between(page, "<meta http-equiv", ">"),
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src " +
                Hash(style) + "; script-src " + Hash(PageScript()) +
                "; base-uri 'none'; form-action 'none'\">");
  EXPECT_EQ(Count(page, "<script>" + std::string(PageScript()) + "</script>"), 1);
  // The policy holds one hash for style and one for script, so a second inline element would not
  // be covered by them.
  EXPECT_EQ(Count(page, "<script"), 1);
  EXPECT_EQ(Count(page, "<style"), 1);
}

// The info line has no proper date or size, and its text lands whole in the date column, leaving
// the size empty. Colour 10 becomes the description colour with 29 visible bytes against 24 in
// colour 14, so the latter is marked up. The percent-encoded bytes in the href decode to those in
// the id, so the link finds its entry.
TEST_F(HtmlPageTest, NothingInTheSetBecomesMarkup) {
  std::string names = "<B>&\"\xE0.X\r\n";
  std::string descriptions =
      "2\r\n"
      "\\15<script>\"&\x07\r\n"
      "2\r\n"
      "\\10<script>alert(1)</script> & \"q\" \\14\x8F\xE0\xA8\r\n"
      "</pre></li><img src=x>\r\n";
  std::string page = Page(names, descriptions);
  // The second line goes on in the colour that the first ends with.
  EXPECT_EQ(Count(page, "<script"), 1);
  EXPECT_EQ(Count(page, "<img"), 0);
  EXPECT_EQ(Between(page, "<li", "</pre>"),
            "<li class=\"l2\" id=\"=3CB=3E=26=22\xD1\x80.X\">"
            "<a href=\"#=3CB=3E=26=22%D1%80.X\">&lt;B&gt;&amp;&quot;\xD1\x80.X</a> "
            "<span>&lt;script&gt;&quot;&amp;\xE2\x80\xA2</span> <span></span> "
            "<pre>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;q&quot; "
            "<i class=c14>\xD0\x9F\xD1\x80\xD0\xB8</i>\n"
            "<i class=c14>&lt;/pre&gt;&lt;/li&gt;&lt;img src=x&gt;</i></pre>");
}

TEST_F(HtmlPageTest, KeepsAnEmptyFirstLineAndGivesRepeatedNamesTheirOwnIds) {
  std::string names = "ALPHA.ARJ   \r\nALPHA.ARJ   \r\n";
  // The leading 3 and 7 are the line numbers, counted from 1, of the two info lines. The number
  // after each info line is how many description lines follow it, here 2 and 0.
  std::string descriptions =
      "3\r\n"
      "7\r\n"
      "\\1510-Mar-2004 \\14   512 \r\n"
      "2\r\n"
      "\\10" +
      std::string(45, ' ') +
      "\r\n"
      "\\10second\r\n"
      "\\1510-Mar-2004 \\14   512 \r\n"
      "0\r\n";
  std::string page = Page(names, descriptions);
  // A line end right after <pre> is no text, so the empty line takes two.
  EXPECT_EQ(Count(page, "<pre>\n\nsecond</pre>"), 1);
  EXPECT_EQ(Count(page, "<li class=\"l2\" id=\"ALPHA.ARJ\"><a href=\"#ALPHA.ARJ\">"), 1);
  // This entry has no description lines, so it has no class before its id.
  EXPECT_EQ(Count(page, "<li id=\"ALPHA.ARJ-2\"><a href=\"#ALPHA.ARJ-2\">ALPHA.ARJ</a>"), 1);
}

TEST_F(HtmlPageTest, LegendOfTheMarkAndTheNameOrderForTheScript) {
  std::string page = Page();
  // ALPHA.ARJ and BETA.TXT have the mark: the legend lists their places.
  EXPECT_EQ(Between(page, "<p class=\"legend\"", "</p>"),
            "<p class=\"legend\" data-new=\"0 1\"><span class=\"c10\">\xE2\x96\xA0</span> "
            "after a date: a new file</p>");
  EXPECT_EQ(Count(page, "<label><input type=\"checkbox\"> new files only</label></p>"), 1);
  EXPECT_EQ(Count(page, "<span class=\"n\" data-order=\"0 1 2\">Name</span>"), 1);
  // tabulon-view alone knows no order, no index and no downloads.
  EXPECT_EQ(Count(page, "<p class=\"order\">"), 0);
  EXPECT_EQ(Count(page, "<nav>"), 0);
  EXPECT_EQ(Count(page, "class=\"get\""), 0);

  // Without a mark there is neither legend nor switch; the names' ranks
  // put B.ZIP (a shorter name) before BA.ARJ and "a" after "Z".
  std::string names = "a.ZIP\r\nBA.ARJ\r\nB.ZIP\r\nZ\r\n";
  std::string plain = Page(names, "4\r\n9\r\n10\r\n11\r\n12\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(Count(plain, "<p class=\"legend\""), 0);
  EXPECT_EQ(Count(plain, "type=\"checkbox\""), 0);
  // The numbers are ranks in the set's order, not a list of places: a.ZIP is last (3), BA.ARJ
  // second (1), B.ZIP first (0) and Z third (2).
  EXPECT_EQ(Count(plain, "<span class=\"n\" data-order=\"3 1 0 2\">Name</span>"), 1);
}

TEST_F(HtmlPageTest, TheBoardsPageLinksItsIndexTellsItsOrderAndLinksDownloads) {
  HtmlPageOptions options;
  options.title = "Utilities";
  options.index_href = "index.html";
  options.ext_before_name = true;
  // Two addresses for three files: one to link, one empty, and GAMMA.ZIP past the end of the list.
  // The ampersand and quotes check that an address is escaped inside the attribute.
  options.downloads = {"https://bbs.example/files/ALPHA.ARJ?a=1&b=\"2\"", ""};
  std::string page = BuildHtmlPage(SetBytes{area_.names, area_.pages, area_.descriptions}, options);
  EXPECT_EQ(Between(page, "<body>", "</h1>"),
            "<body>\n<nav><a href=\"index.html\">All areas</a></nav>\n<h1>Utilities</h1>");
  EXPECT_EQ(Count(page, "<p class=\"order\">In order of extension, then name</p>\n"), 1);
  // Every entry has the column; a file without an address an empty one.
  EXPECT_EQ(Count(page,
                  "<span>2.3M</span> <a class=\"get\" "
                  "href=\"https://bbs.example/files/ALPHA.ARJ?a=1&amp;b=&quot;2&quot;\" "
                  "title=\"download\">\xE2\x86\x93</a> <pre>"),
            1);
  EXPECT_EQ(Count(page, "<span>512</span> <a class=\"get\"></a> <pre>"), 1);
  EXPECT_EQ(Count(page, "<span>4.8k</span> <a class=\"get\"></a>\n"), 1);
  EXPECT_EQ(Count(page, "<span class=\"s\">Size</span> <span class=\"g\"></span> "), 1);
  // The widest entry grows by the column and its gap: 37 + 3 + 37.
  EXPECT_EQ(Count(page, ".files{min-width:77ch}\n"), 1);
  options.ext_before_name = false;
  page = BuildHtmlPage(SetBytes{area_.names, area_.pages, area_.descriptions}, options);
  EXPECT_EQ(Count(page, "<p class=\"order\">In order of name</p>\n"), 1);
}

// The width is rounded up in whole numbers: (78 * 91 + 9) / 10 = 710. A description below the name
// adds a line to the height, so two lines reserve 3 * 1.25 = 3.75em. The l2 rule outweighs the
// general li rule because a class is more specific than an element name.
TEST_F(HtmlPageTest, NarrowerThanItsWidestEntryAPagePutsDescriptionsBelow) {
  std::string page = Page();
  // 74 characters and the body's margins of 4, 9.1 px each: 709.8 px.
  EXPECT_EQ(Between(page, "@media", "}\n}\n"),
            "@media (max-width:710px){\n"
            ".files{min-width:0}\n"
            ".heads,.files li{flex-wrap:wrap;row-gap:0}\n"
            ".heads span:last-child,.files pre{flex-basis:100%}\n"
            ".files pre{white-space:pre-wrap;overflow-wrap:anywhere}\n"
            ".files li{contain-intrinsic-block-size:auto 2.50em}\n"
            ".files .l2{contain-intrinsic-block-size:auto 3.75em}\n"
            "}\n");
}

}  // namespace
}  // namespace tabulon
