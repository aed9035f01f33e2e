// The fixed sizes of the formats that tabulon reads and writes: FILES.BBS
// entry lines, the PathNamesList, the catalogue, and the three output files
// as the board's viewer reads them.
#ifndef TABULON_FORMAT_CONSTANTS_H_
#define TABULON_FORMAT_CONSTANTS_H_

#include <cstddef>
#include <cstdint>

namespace tabulon {

// A DOS file name: the most bytes of a name listed in FILES.BBS (and of an
// ExcludeFile mask), and the width of every name field of the output files.
inline constexpr std::size_t kNameWidth = 12;

// The bytes of a FILES.BBS entry line before its description, which starts
// at the 14th byte whatever the length of the name.
inline constexpr std::size_t kDescriptionStart = 13;

// The most directories a PathNamesList names; further ones are not searched.
inline constexpr std::size_t kMaxDirectories = 64;

// The most FileEntries a catalogue holds, and so the most files of a set.
inline constexpr std::size_t kMaxCatalogue = 8192;

// The screen pages file. A row of name cells is at most 255 bytes; the rows
// per page stay within what the scroll bar arithmetic holds in 32 bits; the
// widest side space leaves room for one cell: 121 * 2 + 12 = 254.
inline constexpr std::int32_t kMaxRowBytes = 255;
inline constexpr std::int32_t kMaxRows = 32767;
inline constexpr std::int32_t kMaxSideSpace =
    (kMaxRowBytes - static_cast<std::int32_t>(kNameWidth)) / 2;
// The width of a name cell with side_space blanks on either side of the name.
constexpr std::int64_t CellWidth(std::int64_t side_space) {
  return side_space * 2 + static_cast<std::int64_t>(kNameWidth);
}

// The widest description line that fits a line of the viewer.
inline constexpr std::int32_t kMaxDescLineLen = 255;
// The most bytes of a finished description line, its colour escapes
// included; the formatter cuts a longer one.
inline constexpr std::size_t kMaxDescLineBytes = 255;

}  // namespace tabulon

#endif  // TABULON_FORMAT_CONSTANTS_H_
