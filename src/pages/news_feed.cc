#include "pages/news_feed.h"

#include <cstdint>

#include "pages/html_text.h"

namespace tabulon {
namespace {

std::string Digits(int value, std::size_t width) {
  std::string text = std::to_string(value < 0 ? 0 : value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string DateText(int date) {
  return Digits(date / 10000, 4) + "-" + Digits(date / 100 % 100, 2) + "-" + Digits(date % 100, 2);
}

int DateOf(const LocalTime& time) {
  const int year = time.year < 0 ? 0 : time.year > 9999 ? 9999 : time.year;
  return year * 10000 + time.month * 100 + time.day;
}

// The local time with its offset from UTC ("Z" for none, and where the
// platform does not tell it).
std::string TimeText(const LocalTime& time, std::optional<int> utc_offset_minutes) {
  std::string text = DateText(DateOf(time)) + "T" + Digits(time.hour, 2) + ":" +
                     Digits(time.minute, 2) + ":" + Digits(time.second, 2);
  const int offset = utc_offset_minutes.value_or(0);
  // A zone is at most 14 hours from UTC; a wider offset is no zone's.
  if (offset == 0 || offset < -14 * 60 || offset > 14 * 60) return text + "Z";
  const int minutes = offset < 0 ? -offset : offset;
  return text + (offset < 0 ? "-" : "+") + Digits(minutes / 60, 2) + ":" + Digits(minutes % 60, 2);
}

// The tag's authority: the host of the board's Url, or the board's title
// made a name of letters, digits and "-".
std::string Authority(const FeedBoard& board) {
  std::string name;
  if (board.url) {
    std::string_view url = *board.url;
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
      url.remove_prefix(scheme + 3);
      url = url.substr(0, url.find_first_of("/:?#@"));
      for (char byte : url) {
        const bool upper = byte >= 'A' && byte <= 'Z';
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                          byte == '-' || byte == '.';
        if (upper) name += static_cast<char>(byte - 'A' + 'a');
        if (kept) name += byte;
      }
    }
  }
  if (!name.empty()) return name;
  for (char byte : board.title) {
    const bool upper = byte >= 'A' && byte <= 'Z';
    const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
    if (upper || kept) {
      name += upper ? static_cast<char>(byte - 'A' + 'a') : byte;
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name.empty() ? "board" : name;
}

std::string Base(const FeedBoard& board) {
  if (!board.url) return "";
  return board.url->ends_with('/') ? *board.url : *board.url + "/";
}

// The text between begin and end in text after from; nullopt when missing.
std::optional<std::string_view> Inside(std::string_view text, std::string_view begin,
                                       std::string_view end) {
  const std::size_t start = text.find(begin);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t stop = text.find(end, start + begin.size());
  if (stop == std::string_view::npos) return std::nullopt;
  return text.substr(start + begin.size(), stop - start - begin.size());
}

int HexValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    if (text.size() - i < 3) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

// The date YYYY-MM-DD at the start of text as YYYYMMDD, or 0.
int ReadDate(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return 0;
  int value = 0;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The day number of a date YYYYMMDD (days from 1970-01-01).
std::int64_t DayNumber(int date) {
  std::int64_t year = date / 10000;
  const std::int64_t month = date / 100 % 100;
  const std::int64_t day = date % 100;
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = year / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

int DaysBetween(int from, int to) { return static_cast<int>(DayNumber(to) - DayNumber(from)); }

FeedEntry MakeFeedEntry(const FeedBoard& board, std::string_view area, std::string_view title,
                        const NewFile& file) {
  FeedEntry entry;
  entry.area = std::string(area);
  entry.announced = DateOf(board.now);
  const int dated = file.date != 0 ? file.date : entry.announced;
  entry.id = "tag:" + Authority(board) + "," + DateText(dated) + ":" + PercentEncoded(area) + "/" +
             PercentEncoded(file.name);
  std::string& xml = entry.xml;
  xml = "<entry>\n<id>" + entry.id + "</id>\n<title>";
  AppendScreenText(xml, file.name);
  xml += " (" + ArgumentText(title) + ")</title>\n<updated>" + TimeText(board.now, board.utc_offset_minutes) +
         "</updated>\n<link rel=\"alternate\" type=\"text/html\" href=\"";
  AppendEscaped(xml, Base(board) + PercentEncoded(area) + ".html" + AnchorHref(file.anchor));
  xml += "\"/>\n<summary>";
  AppendScreenText(xml, file.date_text);
  xml += ", ";
  AppendScreenText(xml, file.size);
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    xml += i == 0 ? ": " : "\n";
    AppendScreenText(xml, file.lines[i]);
  }
  xml += "</summary>\n</entry>\n";
  return entry;
}

std::vector<FeedEntry> ReadFeedEntries(std::string_view feed) {
  std::vector<FeedEntry> entries;
  constexpr std::string_view kBegin = "<entry>\n", kEnd = "</entry>\n";
  for (std::size_t at = feed.find(kBegin); at != std::string_view::npos;
       at = feed.find(kBegin, at)) {
    const std::size_t end = feed.find(kEnd, at);
    if (end == std::string_view::npos) break;
    const std::string_view block = feed.substr(at, end + kEnd.size() - at);
    at = end + kEnd.size();
    const std::optional<std::string_view> id = Inside(block, "<id>", "</id>");
    const std::optional<std::string_view> updated = Inside(block, "<updated>", "</updated>");
    if (!id || !updated || !id->starts_with("tag:")) continue;
    // tag:AUTHORITY,DATE:AREA/NAME
    const std::size_t colon = id->find(':', 4);
    const std::size_t slash = id->find('/', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || slash == std::string_view::npos) continue;
    std::optional<std::string> area = PercentDecoded(id->substr(colon + 1, slash - colon - 1));
    const int announced = ReadDate(*updated);
    if (!area || announced == 0) continue;
    entries.push_back(FeedEntry{std::string(*id), std::move(*area), announced, std::string(block)});
  }
  return entries;
}

std::string BuildFeed(const FeedBoard& board, const std::vector<FeedEntry>& entries) {
  const std::string title = ArgumentText(board.title);
  std::string feed =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
      "<id>tag:" +
      Authority(board) + ",1980-01-01:news</id>\n<title>" + title +
      ": new files</title>\n<updated>" + TimeText(board.now, board.utc_offset_minutes) + "</updated>\n<author><name>" +
      title + "</name></author>\n<link rel=\"self\" type=\"application/atom+xml\" href=\"";
  AppendEscaped(feed, Base(board) + "news.xml");
  feed += "\"/>\n<link rel=\"alternate\" type=\"text/html\" href=\"";
  AppendEscaped(feed, Base(board) + "index.html");
  feed += "\"/>\n";
  for (std::size_t i = 0; i < entries.size() && i < kMaxFeedEntries; ++i) feed += entries[i].xml;
  feed += "</feed>\n";
  return feed;
}

}  // namespace tabulon
