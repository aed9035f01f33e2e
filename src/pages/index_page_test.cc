/*
 * Checks the index page by cutting stretches out of the built text and comparing them byte for
 * byte. One test covers the rows of three different areas; the other covers an empty board with a
 * feed and the policy in the page's head. Since the comparisons are exact, a change of wording,
 * spacing or attribute order in the page needs the same change here.
 */
#include "pages/index_page.h"

#include <gtest/gtest.h>

#include <string>

#include "pages/html_policy_hash.h"

namespace tabulon {
namespace {

// Returns the stretch with both markers included, or an empty string when either is missing, so a
// lost marker fails the comparison instead of throwing.
std::string Between(const std::string& page, const std::string& begin, const std::string& end) {
  std::size_t from = page.find(begin);
  if (from == std::string::npos) return "";
  std::size_t to = page.find(end, from);
  if (to == std::string::npos) return "";
  return page.substr(from, to + end.size() - from);
}

// One area with every figure and no trouble, one without a title that was held, and one without a
// set.
std::vector<IndexArea> Areas() {
  IndexArea utils;
  utils.name = "UTILS";
  utils.title = "Utilities & <tools>";
  utils.has_set = true;
  utils.files = 120;
  utils.size_total = "2.3M";
  utils.marked = 7;
  utils.new_tonight = 2;
  utils.written = LocalTime{2004, 3, 15, 2, 5, 0};
  IndexArea games;
  games.name = "my games:1";
  games.has_set = true;
  // A single file, to check the singular "1 file".
  games.files = 1;
  games.size_total = "512";
  // Zero must leave no "new tonight" note in the row.
  games.new_tonight = 0;
  games.trouble = "held";
  IndexArea empty;
  // Not valid UTF-8, so the missing title is replaced by the name read as code page 866.
  empty.name = "\x8F\x90";  // ПР
  empty.trouble = "not published";
  return {utils, games, empty};
}

TEST(IndexPageTest, OneRowPerAreaLinkingItsPage) {
  IndexPageOptions options;
  options.title = "Board \"One\"";
  std::string page = BuildIndexPage(Areas(), options);
  EXPECT_EQ(Between(page, "<title>", "</title>"), "<title>Board &quot;One&quot;</title>");
  // The total of 121 is 120 + 1; the third area counts among the areas only.
  EXPECT_EQ(Between(page, "<h1>", "</ol>"),
            "<h1>Board &quot;One&quot;</h1>\n"
            "<p class=\"about\">3 areas, 121 files</p>\n"
            "<ol class=\"areas\">\n"
            "<li><a href=\"UTILS.html\">Utilities &amp; &lt;tools&gt;</a> <span>120 files, 2.3M, "
            "written <time datetime=\"2004-03-15T02:05\">15-Mar-2004 02:05</time></span> "
            "<span class=\"new\">2 new tonight</span> <span class=\"new\">7 marked new</span>\n"
            "<li><a href=\"my%20games%3A1.html\">my games:1</a> <span>1 file, 512</span> "
            "<span class=\"trouble\">held tonight</span>\n"
            "<li><a href=\"%8F%90.html\">\xD0\x9F\xD0\xA0</a> <span>no files published</span> "
            "<span class=\"trouble\">not published tonight</span>\n"
            "</ol>");
  EXPECT_EQ(page.find("<link"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(IndexPageTest, PolicyAdmitsItsStyleAndNoScriptAndTheFeedIsLinked) {
  IndexPageOptions options;
  options.title = "Board";
  options.feed_href = "news.xml";
  std::string page = BuildIndexPage({}, options);
  std::string style = Between(page, "<style>", "</style>");
  // Stops the test on a missing or empty style, where the subtraction below could wrap round.
  ASSERT_GT(style.size(), 15u);
  // Drops the 7 characters of the opening tag and the 8 of the closing one, since the hash covers
  // only the text between them.
  style = style.substr(7, style.size() - 15);
  std::array<unsigned char, 32> digest = Sha256(style);
  // The length is passed along because a digest may hold zero bytes.
  std::string hash =
      Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
  EXPECT_EQ(Between(page, "<meta http-equiv", ">"),
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'sha256-" +
                hash + "'; script-src 'none'; base-uri 'none'; form-action 'none'\">");
  EXPECT_EQ(Between(page, "<link", ">\n"),
            "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"New files\" "
            "href=\"news.xml\">\n");
  // With no areas the counts still appear, in the plural.
  EXPECT_EQ(
      Between(page, "<p class=\"about\">", "</p>"),
      "<p class=\"about\">0 areas, 0 files; <a href=\"news.xml\">new files as a feed</a></p>");
}

}  // namespace
}  // namespace tabulon
