#include "pages/news_feed.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

NewFile File() {
  NewFile file;
  file.name = "\x8F<&>.ZIP";
  file.anchor = "\xD0\x9F=3C=26=3E.ZIP";
  file.date_text = "10-Mar-2004";
  file.date = 20040310;
  file.size = "2.3M";
  file.lines = {"Packer ]]> -- \"q\"", "\x01 second"};
  return file;
}

TEST(NewsFeedTest, AnEntryWithItsStableIdAndItsLink) {
  FeedBoard board{"Night Owl", std::string("https://BBS.example:8080/web"),
                  LocalTime{2004, 3, 15, 2, 5, 9}, std::nullopt};
  FeedEntry entry = MakeFeedEntry(board, "my area", "Utilities & more", File());
  EXPECT_EQ(entry.id, "tag:bbs.example,2004-03-10:my%20area/%8F%3C%26%3E.ZIP");
  EXPECT_EQ(entry.announced, 20040315);
  EXPECT_EQ(entry.xml,
            "<entry>\n"
            "<id>tag:bbs.example,2004-03-10:my%20area/%8F%3C%26%3E.ZIP</id>\n"
            "<title>\xD0\x9F&lt;&amp;&gt;.ZIP (Utilities &amp; more)</title>\n"
            "<updated>2004-03-15T02:05:09Z</updated>\n"
            "<link rel=\"alternate\" type=\"text/html\" "
            "href=\"https://BBS.example:8080/web/my%20area.html#%D0%9F=3C=26=3E.ZIP\"/>\n"
            "<summary>10-Mar-2004, 2.3M: Packer ]]&gt; -- &quot;q&quot;\n"
            "\xE2\x98\xBA second</summary>\n"
            "</entry>\n");
  // Read back from the feed: the same entry, with its area.
  std::vector<FeedEntry> read = ReadFeedEntries(BuildFeed(board, {entry}));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, entry.id);
  EXPECT_EQ(read[0].area, "my area");
  EXPECT_EQ(read[0].announced, 20040315);
  EXPECT_EQ(read[0].xml, entry.xml);
}

TEST(NewsFeedTest, WithoutAUrlTheTitleNamesTheTagAndLinksAreRelative) {
  FeedBoard board{"Night Owl: BBS!", std::nullopt, LocalTime{2004, 3, 15, 2, 5, 9}, std::nullopt};
  NewFile file = File();
  file.date = 0;  // no date read: the night's
  FeedEntry entry = MakeFeedEntry(board, "A", "A", file);
  EXPECT_EQ(entry.id, "tag:night-owl-bbs,2004-03-15:A/%8F%3C%26%3E.ZIP");
  EXPECT_NE(entry.xml.find("href=\"A.html#%D0%9F=3C=26=3E.ZIP\""), std::string::npos);
  EXPECT_EQ(BuildFeed(board, {}),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
            "<id>tag:night-owl-bbs,1980-01-01:news</id>\n"
            "<title>Night Owl: BBS!: new files</title>\n"
            "<updated>2004-03-15T02:05:09Z</updated>\n"
            "<author><name>Night Owl: BBS!</name></author>\n"
            "<link rel=\"self\" type=\"application/atom+xml\" href=\"news.xml\"/>\n"
            "<link rel=\"alternate\" type=\"text/html\" href=\"index.html\"/>\n"
            "</feed>\n");
}

TEST(NewsFeedTest, TimesCarryTheOffsetOfTheNightsZone) {
  struct Case {
    std::optional<int> offset;
    std::string updated;
  } cases[] = {
      {std::nullopt, "<updated>2004-03-15T02:05:09Z</updated>"},
      {0, "<updated>2004-03-15T02:05:09Z</updated>"},
      {180, "<updated>2004-03-15T02:05:09+03:00</updated>"},
      {-330, "<updated>2004-03-15T02:05:09-05:30</updated>"},
      {14 * 60, "<updated>2004-03-15T02:05:09+14:00</updated>"},
      {14 * 60 + 1, "<updated>2004-03-15T02:05:09Z</updated>"},  // no zone's
  };
  for (const Case& c : cases) {
    FeedBoard board{"B", std::nullopt, LocalTime{2004, 3, 15, 2, 5, 9}, c.offset};
    EXPECT_NE(MakeFeedEntry(board, "A", "A", File()).xml.find(c.updated), std::string::npos)
        << c.updated;
    EXPECT_NE(BuildFeed(board, {}).find(c.updated), std::string::npos) << c.updated;
  }
}

TEST(NewsFeedTest, ReadsOnlyEntriesOfItsOwnFormAndCountsDays) {
  EXPECT_TRUE(ReadFeedEntries("").empty());
  EXPECT_TRUE(ReadFeedEntries("<entry>\n<id>urn:x</id>\n<updated>2004-03-15T00:00:00Z</updated>\n"
                              "</entry>\n<entry>\n<id>tag:a,2004-01-01:B%ZZ/C</id>\n"
                              "<updated>2004-03-15T00:00:00Z</updated>\n</entry>\n<entry>\n")
                  .empty());
  EXPECT_EQ(DaysBetween(20040228, 20040301), 2);  // a leap year
  EXPECT_EQ(DaysBetween(20030228, 20030301), 1);
  EXPECT_EQ(DaysBetween(19991231, 20000101), 1);
  EXPECT_EQ(DaysBetween(20040315, 20040310), -5);
}

}  // namespace
}  // namespace tabulon
