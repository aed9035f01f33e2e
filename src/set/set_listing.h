// A set read as a list of its files, for a page that shows the whole area:
// per file its name, the pieces of its info line and its description lines,
// in the name list's order. Read leniently, so that a set that fails the
// check still yields what it holds, and never more than it holds.
#ifndef TABULON_SET_SET_LISTING_H_
#define TABULON_SET_SET_LISTING_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "set/coloured_text.h"
#include "set/set_bytes.h"

namespace tabulon {

// The visible pieces of an info line, each byte with its colour.
struct InfoPieces {
  std::vector<ColouredByte> date;    // the first 11 characters
  std::optional<ColouredByte> mark;  // the 12th, when it is not a blank
  std::vector<ColouredByte> size;    // the rest, without its leading blanks
};

// Splits an info line at the widths its writer gives the pieces. Text
// before the first escape counts as light gray (7).
InfoPieces ReadInfoPieces(std::string_view info_line);

struct ListedFile {
  std::string name;                 // its line of the name list, trailing blanks removed
  std::optional<std::string> info;  // its info line, when the index leads to one
  std::vector<std::string> lines;   // its description lines, as stored
};

struct SetListing {
  std::vector<ListedFile> files;  // one per line of the name list
  // From the header of the screen pages file, when it gives them.
  std::optional<std::int32_t> file_count;
  std::string size_total;
  std::optional<int> name_colour;  // the colour of a plain name
};

// The names of a name list, one per line up to a byte 0x1A, each without
// the blanks after it: the bytes that name the file to the selector.
std::vector<std::string> ReadNameList(std::string_view names);

// Reads the listing: the names from the name list, each file's block of
// the descriptions file through its index line (the k-th name's through
// the k-th index line), the count and the size total from the screen pages
// header. A block that the index does not lead to, or whose count is not a
// number, gives no info line or no description lines. Each line of the
// descriptions file goes to one file at most (the first that reaches it),
// so the listing never holds more than the files do.
SetListing ReadSetListing(const SetBytes& set);

}  // namespace tabulon

#endif  // TABULON_SET_SET_LISTING_H_
