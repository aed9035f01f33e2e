/*
 * Compares two listings of a set and picks out the files that are new in the later one. NewSince
 * matches files by name and, where a name is in both, compares the dates that ListedDate reads
 * from the info text. NewFilesSince takes those flags and gathers the name, anchor, date, size and
 * description of each new file, in listing order.
 */
#include "pages/new_files.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "pages/html_text.h"
#include "set/coloured_text.h"

namespace tabulon {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The value of the decimal digits text, or -1 when it holds anything else.
int Digits(std::string_view text) {
  int value = 0;
  for (char byte : text) {
    if (byte < '0' || byte > '9') return -1;
    value = value * 10 + (byte - '0');
  }
  return value;
}

}  // namespace

// Gives the date as a number that sorts like the calendar: "15-Mar-2004" becomes 20040315.
// Anything not in that form gives nullopt.
std::optional<int> ListedDate(const ListedFile& file) {
  if (!file.info) return std::nullopt;
  InfoPieces pieces = ReadInfoPieces(*file.info);
  // The fixed positions read below need exactly these eleven bytes.
  if (pieces.date.size() != 11) return std::nullopt;
  std::string text;
  for (const ColouredByte& byte : pieces.date) text += static_cast<char>(byte.byte);
  if (text[2] != '-' || text[6] != '-') return std::nullopt;
  const int day = Digits(std::string_view(text).substr(0, 2));
  const int year = Digits(std::string_view(text).substr(7, 4));
  int month = 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    // The match is exact in letter case; without one, month stays 0 and the date is refused.
    if (std::string_view(text).substr(3, 3) == kMonths[m]) month = static_cast<int>(m) + 1;
  }
  if (day < 1 || day > 31 || month == 0 || year < 0) return std::nullopt;
  return year * 10000 + month * 100 + day;
}

std::vector<bool> NewSince(const SetListing& now, const SetListing& earlier) {
  std::unordered_map<std::string_view, std::optional<int>> before;
  // The keys are views of the names in earlier, which outlives the map. For a repeated name
  // emplace keeps the first file's date.
  for (const ListedFile& file : earlier.files) before.emplace(file.name, ListedDate(file));
  std::vector<bool> fresh;
  fresh.reserve(now.files.size());
  for (const ListedFile& file : now.files) {
    auto found = before.find(file.name);
    if (found == before.end()) {
      fresh.push_back(true);
      continue;
    }
    const std::optional<int> date = ListedDate(file);
    // A file in both listings is new only with a later date; an equal date, or one missing on
    // either side, is not enough.
    fresh.push_back(date && found->second && *date > *found->second);
  }
  return fresh;
}

namespace {

// Drops colours and trailing blanks but neither converts nor escapes the bytes.
std::string Bytes(const std::vector<ColouredByte>& text) {
  std::string bytes;
  for (const ColouredByte& byte : text) bytes += static_cast<char>(byte.byte);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return bytes;
}

}  // namespace

std::vector<NewFile> NewFilesSince(const SetListing& now, const SetListing& earlier) {
  const std::vector<bool> fresh = NewSince(now, earlier);
  std::vector<std::string> names;
  names.reserve(now.files.size());
  for (const ListedFile& file : now.files) names.push_back(file.name);
  // Made from all the names, not just the new ones, because suffixes depend on the files before:
  // if only the second "A" is new, its anchor is still "A-2".
  const std::vector<std::string> ids = UniqueAnchorIds(names);
  std::vector<NewFile> found;
  for (std::size_t i = 0; i < now.files.size(); ++i) {
    if (!fresh[i]) continue;
    const ListedFile& file = now.files[i];
    NewFile entry;
    entry.name = file.name;
    entry.anchor = ids[i];
    // 0 stands for no date; the smallest number ListedDate can give is 101.
    entry.date = ListedDate(file).value_or(0);
    if (file.info) {
      InfoPieces pieces = ReadInfoPieces(*file.info);
      entry.date_text = Bytes(pieces.date);
      entry.size = Bytes(pieces.size);
    }
    // Set once per file, outside the loop over its lines, so no file starts with the colour of the
    // one before.
    int colour = 7;
    std::vector<ColouredByte> visible;
    for (const std::string& line : file.lines) {
      visible.clear();
      DecodeColours(line, colour, visible);
      // A line of blanks becomes empty here; such lines are then dropped at the end of the
      // description but kept inside it.
      entry.lines.push_back(Bytes(visible));
    }
    while (!entry.lines.empty() && entry.lines.back().empty()) entry.lines.pop_back();
    found.push_back(std::move(entry));
  }
  return found;
}

}  // namespace tabulon
