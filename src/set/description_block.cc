/*
 * Follows a file's index number to its info line, then reads the count beneath it; a step that
 * fails returns early with the fields found so far.
 */
#include "set/description_block.h"

#include <algorithm>

#include "base/decimal.h"

namespace tabulon {

DescriptionBlock LookUpBlock(const std::vector<TextLine>& lines, std::size_t file) {
  using Status = DescriptionBlock::Status;
  DescriptionBlock block;
  if (file >= lines.size()) return block;
  std::optional<std::int32_t> listed = ParseDecimal(lines[file].text);
  if (!listed) {
    block.status = Status::kNotANumber;
    return block;
  }
  block.listed = *listed;
  // Zero must stop here, since subtracting 1 from it below would wrap the unsigned index.
  if (*listed < 1 || static_cast<std::size_t>(*listed) > lines.size()) {
    block.status = Status::kNamesNoLine;
    return block;
  }
  block.info = static_cast<std::size_t>(*listed) - 1;
  std::optional<std::int32_t> count = LineCountAfter(lines, block.info);
  if (!count) {
    block.status = Status::kNoLineCount;
    return block;
  }
  block.status = Status::kFound;
  block.count = *count;
  block.first = block.info + 2;
  // LineCountAfter has shown that line info + 1 exists, so first never passes end. Four lines with
  // info 1 and count 5 give first 3 and end min(4, 8) = 4.
  block.end = std::min(lines.size(), block.first + static_cast<std::size_t>(*count));
  return block;
}

std::optional<std::int32_t> LineCountAfter(const std::vector<TextLine>& lines, std::size_t info) {
  if (info + 1 >= lines.size()) return std::nullopt;
  std::optional<std::int32_t> count = ParseDecimal(lines[info + 1].text);
  if (!count || *count < 0) return std::nullopt;
  return count;
}

}  // namespace tabulon
