// news.xml, the board's Atom feed (RFC 4287) of its new files, newest
// first: tonight's entries, then the earlier nights' read back from the
// feed itself while they are young enough. Every entry's id is a tag: URI
// made of the board's Url (or, without one, its title), the file's date,
// the area and the file's name, so it stays the same from night to night;
// each links to the file's entry on its area's page.
#ifndef TABULON_PAGES_NEWS_FEED_H_
#define TABULON_PAGES_NEWS_FEED_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"
#include "pages/new_files.h"

namespace tabulon {

// The most entries the feed holds.
inline constexpr std::size_t kMaxFeedEntries = 500;

struct FeedBoard {
  std::string title;               // the board's (see ArgumentText)
  std::optional<std::string> url;  // the board's Url: links are relative without it
  LocalTime now;                   // the night's local time
  std::optional<int> utc_offset_minutes;  // now's offset from UTC, when known
};

// One entry of the feed, as written.
struct FeedEntry {
  std::string id;
  std::string area;   // the area's name
  int announced = 0;  // the night's date, YYYYMMDD
  std::string xml;    // the element, from "<entry>" to "</entry>" and its line end
};

// The entry of a file new tonight in the area (name, and title as the board
// file gives it).
FeedEntry MakeFeedEntry(const FeedBoard& board, std::string_view area, std::string_view title,
                        const NewFile& file);

// The entries of a feed that this module wrote, in their order; an entry
// of any other form is passed over.
std::vector<FeedEntry> ReadFeedEntries(std::string_view feed);

// The days from the date `from` (YYYYMMDD) to `to`; negative when to is earlier.
int DaysBetween(int from, int to);

// The feed of entries, in the order given, at most kMaxFeedEntries.
std::string BuildFeed(const FeedBoard& board, const std::vector<FeedEntry>& entries);

}  // namespace tabulon

#endif  // TABULON_PAGES_NEWS_FEED_H_
