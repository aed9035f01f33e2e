#include "set/set_listing.h"

#include "base/decimal.h"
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

SetListing ReadSetListing(const SetBytes& set) {
  SetListing listing;
  std::vector<Problem> ignored;
  StrHeader header = ReadStrHeader(SplitLines(set.pages).lines, ignored);
  listing.file_count = header.file_count;
  listing.size_total = header.size_total;
  listing.name_colour = header.plain_colour;

  std::vector<TextLine> names = SplitLines(set.names).lines;
  std::vector<TextLine> blocks = SplitLines(set.descriptions).lines;
  std::vector<bool> used(blocks.size(), false);
  // Takes line index of the descriptions file for one file, once.
  auto take = [&](std::size_t index) -> std::optional<std::string> {
    if (index >= blocks.size() || used[index]) return std::nullopt;
    used[index] = true;
    return std::move(blocks[index].text);
  };
  listing.files.reserve(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    ListedFile file;
    file.name = WithoutTrailingBlanks(names[k].text);
    std::optional<std::int32_t> start;
    if (k < blocks.size() && !used[k]) start = ParseDecimal(blocks[k].text);
    if (start && *start >= 1) {
      std::size_t info = static_cast<std::size_t>(*start) - 1;
      std::optional<std::int32_t> count;
      if (info + 1 < blocks.size() && !used[info + 1]) count = ParseDecimal(blocks[info + 1].text);
      file.info = take(info);
      if (file.info && count && *count > 0) {
        used[info + 1] = true;
        for (std::size_t i = info + 2; i - (info + 2) < static_cast<std::size_t>(*count); ++i) {
          std::optional<std::string> line = take(i);
          if (!line) break;
          file.lines.push_back(std::move(*line));
        }
      }
    }
    listing.files.push_back(std::move(file));
  }
  return listing;
}

}  // namespace tabulon
