/*
 * Reads the raw bytes of a set into one record per name, and separately cuts an info line into
 * coloured pieces for display. ReadSetListing takes the header fields first, then the names, then
 * walks the descriptions with the name's position as its index. One table of taken lines is shared
 * by that whole walk, so the order of the names decides which file gets a line that two of them
 * lead to.
 */
#include "set/set_listing.h"

#include <algorithm>
#include <utility>

#include "set/description_block.h"
#include "set/problem.h"
#include "set/str_header.h"
#include "set/text_lines.h"

namespace tabulon {
namespace {

constexpr std::size_t kDateWidth = 11;
constexpr int kScreenDefaultColour = 7;

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

// Positions are counted after the escapes are decoded, so a colour change does not shift the
// pieces. With "abc" the date is those three bytes, the mark is unset and the size is empty,
// because both later steps test the length first.
InfoPieces ReadInfoPieces(std::string_view info_line) {
  std::vector<ColouredByte> visible;
  int colour = kScreenDefaultColour;
  DecodeColours(info_line, colour, visible);
  InfoPieces pieces;
  std::size_t date_end = std::min(visible.size(), kDateWidth);
  pieces.date.assign(visible.begin(), visible.begin() + static_cast<std::ptrdiff_t>(date_end));
  if (visible.size() > kDateWidth && visible[kDateWidth].byte != ' ') {
    pieces.mark = visible[kDateWidth];
  }
  std::size_t size_start = kDateWidth + 1;
  while (size_start < visible.size() && visible[size_start].byte == ' ') ++size_start;
  if (size_start < visible.size()) {
    pieces.size.assign(visible.begin() + static_cast<std::ptrdiff_t>(size_start), visible.end());
  }
  return pieces;
}

// A blank line stays in the list as an empty name. Dropping it would shift the later names against
// their index lines.
std::vector<std::string> ReadNameList(std::string_view names) {
  std::vector<TextLine> lines = SplitLines(names).lines;
  std::vector<std::string> list;
  list.reserve(lines.size());
  for (const TextLine& line : lines) list.emplace_back(WithoutTrailingBlanks(line.text));
  return list;
}

SetListing ReadSetListing(const SetBytes& set) {
  SetListing listing;
  std::vector<Problem> ignored;
  // The header's problems go to a list that is dropped here; fields that could be read are still
  // used.
  StrHeader header = ReadStrHeader(SplitLines(set.pages).lines, ignored);
  listing.file_count = header.file_count;
  listing.size_total = header.size_total;
  listing.name_colour = header.plain_colour;

  std::vector<std::string> names = ReadNameList(set.names);
  std::vector<TextLine> lines = SplitLines(set.descriptions).lines;
  // The lines that a file has taken, each by one file at most: its info
  // line and, when it has description lines, its count and those lines. A
  // taken line is no index line of a later file either.
  std::vector<bool> used(lines.size(), false);
  listing.files.reserve(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    ListedFile file;
    file.name = std::move(names[k]);
    DescriptionBlock block;
    // A name past the last line, or one whose index line is already taken, keeps the default block
    // and so gets no info line.
    if (k < lines.size() && !used[k]) block = LookUpBlock(lines, k);
    if (block.HasInfoLine() && !used[block.info]) {
      used[block.info] = true;
      // The text is copied, not moved, since later lookups still read these lines.
      file.info = lines[block.info].text;
      bool has_lines = block.status == DescriptionBlock::Status::kFound && block.count > 0;
      // When the count line is already taken, the file keeps its info line but gets no description
      // lines.
      if (has_lines && !used[block.info + 1]) {
        used[block.info + 1] = true;
        // Stops at the first taken line instead of skipping it, so a file's description is an
        // unbroken run from the file.
        for (std::size_t i = block.first; i < block.end && !used[i]; ++i) {
          used[i] = true;
          file.lines.push_back(lines[i].text);
        }
      }
    }
    listing.files.push_back(std::move(file));
  }
  return listing;
}

}  // namespace tabulon
