// The check of the descriptions file: the index of block line numbers, and
// per block the info line, the line count and the description lines, in
// their forms and widths.
#ifndef TABULON_PAGES_CHECK_DESCRIPTIONS_H_
#define TABULON_PAGES_CHECK_DESCRIPTIONS_H_

#include <optional>
#include <vector>

#include "set/problem.h"
#include "set/str_header.h"
#include "set/text_lines.h"

namespace tabulon {

// Checks lines, appending a Problem for each fault, and returns the number of
// blocks found. A description line of another width than the empty
// description line is an error, or a warning where the formatter's rules
// account for it (a negative DescLineLen, reported once; the 255-byte bound;
// text that reads as a colour escape). A block begins at the first line after the index and at
// every later line that looks like an info line followed by a line count, so a wrong count or index
// does not hide the blocks that follow. files, when set, is the number of files the pages name;
// header gives the description width.
int CheckDescriptions(const std::vector<TextLine>& lines, const StrHeader& header,
                      std::optional<int> files, const SetPaths& paths,
                      std::vector<Problem>& problems);

}  // namespace tabulon

#endif  // TABULON_PAGES_CHECK_DESCRIPTIONS_H_
