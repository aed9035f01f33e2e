// End-to-end runs of tabulon-board --html over two nights: the index page,
// the areas' pages with their titles, links and download addresses, and the
// files new since the earlier night.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/area.h"
#include "support/board.h"

namespace tabulon::testing {
namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// The text from the first occurrence of begin to the next of end, both
// included; "" when either is missing.
std::string Between(const std::string& page, const std::string& begin, const std::string& end) {
  std::size_t from = page.find(begin);
  if (from == std::string::npos) return "";
  std::size_t to = page.find(end, from + begin.size());
  if (to == std::string::npos) return "";
  return page.substr(from, to + end.size() - from);
}

// The text of an entry of the index page from its title to its line end,
// the time it was written left out.
std::string IndexRow(const std::string& index, const std::string& href) {
  std::string row = Between(index, "<li><a href=\"" + href + "\">", "\n");
  std::size_t time = row.find(", written <time");
  if (time != std::string::npos) row.erase(time, row.find("</time>", time) + 7 - time);
  return row;
}

class BoardWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board_.List("ALPHA", "../files ../pub/ALPHA\r\n");
    board_.List("BETA", "../files ../pub/BETA\r\n");
    board_.List("GONE", "../files\xFF../cdrom ../pub/GONE\r\n");
    board_.Write("lists/board.ctl",
                 "BoardTitle \"Night <Owl> & Co\"\r\n"
                 "Url https://bbs.example/f\r\n"
                 "Area ALPHA\r\n"
                 "  Title \"Utilities & more\"\r\n"
                 "  Url ../files/ https://bbs.example/u/\r\n"
                 "Area GONE\r\n"
                 "  Title On CD\r\n");
  }

  Board board_;
};

TEST_F(BoardWebTest, IndexAndPagesOfTheFirstNight) {
  RunResult night = board_.Night({"--html", "www", "lists"});
  EXPECT_EQ(night.status, 1);  // GONE is held
  const std::string index = board_.Read("www/index.html");
  EXPECT_BYTES(Between(index, "<title>", "</title>\n"),
               "<title>Night &lt;Owl&gt; &amp; Co</title>\n");
  EXPECT_BYTES(Between(index, "<h1>", "</p>"),
               "<h1>Night &lt;Owl&gt; &amp; Co</h1>\n<p class=\"about\">3 areas, 6 files; <a "
               "href=\"news.xml\">new files as a feed</a></p>");
  // The first night tells nothing new tonight: there was no earlier set.
  EXPECT_BYTES(IndexRow(index, "ALPHA.html"),
               "<li><a href=\"ALPHA.html\">Utilities &amp; more</a> <span>3 files, 2.3M</span> "
               "<span class=\"new\">2 marked new</span>\n");
  EXPECT_BYTES(IndexRow(index, "BETA.html"),
               "<li><a href=\"BETA.html\">BETA</a> <span>3 files, 2.3M</span> "
               "<span class=\"new\">2 marked new</span>\n");
  EXPECT_BYTES(IndexRow(index, "GONE.html"),
               "<li><a href=\"GONE.html\">On CD</a> <span>no files published</span> "
               "<span class=\"trouble\">held tonight</span>\n");

  const std::string alpha = board_.Read("www/ALPHA.html");
  EXPECT_BYTES(Between(alpha, "<title>", "</title>"), "<title>Utilities &amp; more</title>");
  EXPECT_BYTES(Between(alpha, "<nav>", "</h1>"),
               "<nav><a href=\"index.html\">All areas</a></nav>\n"
               "<h1>Utilities &amp; more</h1>");
  EXPECT_BYTES(Between(alpha, "<p class=\"order\">", "</p>"),
               "<p class=\"order\">In order of extension, then name</p>");
  // The area's own URL for its directory; the board's for BETA.
  EXPECT_BYTES(Between(alpha, "<a class=\"get\"", "</a>"),
               "<a class=\"get\" href=\"https://bbs.example/u/ALPHA.ARJ\" "
               "title=\"download\">\xE2\x86\x93</a>");
  const std::string beta = board_.Read("www/BETA.html");
  EXPECT_BYTES(Between(beta, "<title>", "</title>"), "<title>BETA</title>");
  EXPECT_NE(beta.find("<a class=\"get\" href=\"https://bbs.example/f/BETA/GAMMA.ZIP\""),
            std::string::npos);
  EXPECT_FALSE(board_.area().Exists("www/GONE.html"));
}

TEST_F(BoardWebTest, TheSecondNightCountsTheFilesAddedAndRedated) {
  ASSERT_EQ(board_.Night({"--html", "www", "lists"}).status, 1);
  board_.Write("lists/newfiles.head", "Tonight on the board\n");
  // A file added, and one written again two days later.
  board_.Write("files/FILES.BBS", board_.Read("files/FILES.BBS") + "DELTA.ZIP    Newly in\r\n");
  board_.WriteSized("files/DELTA.ZIP", 100, 1078740300);
  board_.WriteSized("files/BETA.TXT", 512, 1078740300 + 2 * 86400);
  ASSERT_EQ(board_.Night({"--html", "www", "lists"}).status, 1);
  const std::string index = board_.Read("www/index.html");
  EXPECT_NE(IndexRow(index, "ALPHA.html")
                .find("<span>4 files, 2.3M</span> "
                      "<span class=\"new\">2 new tonight</span>"),
            std::string::npos)
      << index;
  EXPECT_NE(IndexRow(index, "BETA.html").find("<span class=\"new\">2 new tonight</span>"),
            std::string::npos);
  // Both areas list the same directory: the same two files are new in each.
  const std::string both =
      "BETA.TXT     10-Mar-2004     512 Readme \x8F\xE0\xA8\xA2\xA5\xE2\r\n"
      "DELTA.ZIP    08-Mar-2004     100 Newly in\r\n";
  EXPECT_BYTES(board_.Read("lists/NEWFILES.TXT"),
               "Tonight on the board\r\n"
               "\r\n"
               "Utilities & more\r\n"
               "----------------\r\n" +
                   both +
                   "\r\n"
                   "BETA\r\n"
                   "----\r\n" +
                   both +
                   "\r\n"
                   "4 new files in 2 areas\r\n");
  EXPECT_NE(
      board_.Read("lists/summary.txt").find("\nnew files: 4 in 2 areas (NEWFILES.TXT, news.xml)\n"),
      std::string::npos);
  const std::vector<std::string> ids = {
      "tag:bbs.example,2004-03-10:ALPHA/BETA.TXT", "tag:bbs.example,2004-03-08:ALPHA/DELTA.ZIP",
      "tag:bbs.example,2004-03-10:BETA/BETA.TXT", "tag:bbs.example,2004-03-08:BETA/DELTA.ZIP"};
  auto feed_ids = [this] {
    std::vector<std::string> found;
    const std::string feed = board_.Read("www/news.xml");
    for (std::size_t at = feed.find("<entry>\n<id>"); at != std::string::npos;
         at = feed.find("<entry>\n<id>", at + 1)) {
      const std::size_t start = at + 12;
      found.push_back(feed.substr(start, feed.find("</id>", start) - start));
    }
    return found;
  };
  EXPECT_EQ(feed_ids(), ids);
  EXPECT_NE(board_.Read("www/news.xml")
                .find("<link rel=\"alternate\" type=\"text/html\" "
                      "href=\"https://bbs.example/f/ALPHA.html#DELTA.ZIP\"/>"),
            std::string::npos);

  // A night with nothing new: no NEWFILES.TXT, and the feed keeps its
  // entries while they are young.
  ASSERT_EQ(board_.Night({"--html", "www", "lists"}).status, 1);
  EXPECT_FALSE(board_.area().Exists("lists/NEWFILES.TXT"));
  EXPECT_NE(board_.Read("lists/summary.txt").find("\nnew files: none tonight\n"),
            std::string::npos);
  EXPECT_EQ(feed_ids(), ids);
}

}  // namespace
}  // namespace tabulon::testing
