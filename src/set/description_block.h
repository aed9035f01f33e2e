// The block of one file in the descriptions file, as the file's index line
// leads to it: its info line, its line count and its description lines.
// Read leniently, for the front ends that draw, browse and list a set; the
// check holds the file to its form on top of it.
#ifndef TABULON_SET_DESCRIPTION_BLOCK_H_
#define TABULON_SET_DESCRIPTION_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "set/text_lines.h"

namespace tabulon {

// Where index line `file` of the descriptions file leads. Lines are counted
// from 0 here; the index line of file k is line k.
struct DescriptionBlock {
  enum class Status {
    kNoIndexLine,  // the file ends before the index line
    kNotANumber,   // the index line holds no number
    kNamesNoLine,  // its number is below 1 or past the file's last line
    kNoLineCount,  // the info line is the last line, or the line after it
                   // holds no number of 0 or more
    kFound,
  };
  Status status = Status::kNoIndexLine;
  std::int32_t listed = 0;  // the index line's number, from kNamesNoLine on
  std::size_t info = 0;     // the info line, for kNoLineCount and kFound
  // For kFound: the count after the info line, and the description lines
  // the file holds of it, first up to before end; end stops at the file's
  // end where the count runs past it.
  std::int32_t count = 0;
  std::size_t first = 0;
  std::size_t end = 0;

  // True when the index line names a line of the file, the block's info
  // line.
  bool HasInfoLine() const { return status == Status::kNoLineCount || status == Status::kFound; }
};

// The block of file (from 0) in lines, the descriptions file split into
// lines. Nothing is checked beyond what leads to the lines: the info line
// and the description lines may hold anything.
DescriptionBlock LookUpBlock(const std::vector<TextLine>& lines, std::size_t file);

// The line count after the info line lines[info]: set when the file holds
// that line and it is a number of 0 or more.
std::optional<std::int32_t> LineCountAfter(const std::vector<TextLine>& lines, std::size_t info);

}  // namespace tabulon

#endif  // TABULON_SET_DESCRIPTION_BLOCK_H_
