// The info line of every FileEntry, the line the viewer shows above a file's
// description: its last-write date, the new-file marker and its size, each
// in its colour. Also the size total of the catalogue.
#ifndef TABULON_OUTPUT_INFO_LINE_H_
#define TABULON_OUTPUT_INFO_LINE_H_

#include <cstddef>
#include <cstdint>

#include "model/catalogue.h"
#include "model/file_entry.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// A size in the unit in which it is shown:
//   below 1024                bytes
//   1024 to 2^20 - 1          k, units of 2^10
//   2^20 to 2^31 - 1          M, units of 2^20 (so up to 2047.9M)
//   2^31 to 2^40 - 1          G, units of 2^30 (from 2.0G to 1023.9G)
//   2^40 to 2^50 - 1          T, units of 2^40
//   2^50 to 2^60 - 1          P, units of 2^50
//   2^60 and above            E, units of 2^60 (at most 7.9E)
// The tenth digit is (size mod unit) / (103 * unit / 1024), truncated, so it
// is never rounded up and stays 0 to 9. Negative sizes count as bytes.
struct ScaledSize {
  std::int64_t whole = 0;  // bytes, or whole units
  std::int64_t tenth = 0;  // 0 for bytes
  char unit = 0;           // 0 for bytes; otherwise the unit letter
};
ScaledSize ScaleSize(std::int64_t size);

// The most bytes that PutSizeText, PutDateText and PutInfoLine write.
inline constexpr std::size_t kMaxSizeTextBytes = 96;
inline constexpr std::size_t kMaxDateTextBytes = 32;
inline constexpr std::size_t kMaxInfoLineBytes = 192;

// Writes the 7 visible columns of a size at out and returns the end of what
// it wrote: bytes right-aligned in 6 columns and a space (‹···512·›), or
// whole units right-aligned in 4 columns, a point, the tenth digit and the
// unit letter (‹···4.8k›), the digits in FileSizeColor and the point and
// letter in FileSizePeriodColor. A negative size or one beyond 9999 units
// is written whole, wider than 7 columns. REQUIRES: room for
// kMaxSizeTextBytes.
char* PutSizeText(char* out, std::int64_t size, const Settings& settings);

// Writes "DD-Mon-YYYY" with the English month abbreviations whatever the
// locale, for time normalised first; 11 characters for the years 1000 to
// 9999. REQUIRES: room for kMaxDateTextBytes.
char* PutDateText(char* out, const LocalTime& time);

// Writes the info line of entry, ending in LF: ColourCode FileDateColor, the
// date text of its DOS last-write time, a space or (when the file is new
// against threshold) ColourCode NewFileColor and NewFileChar, ColourCode
// FileSizeColor and the size text. Visible width 19 for sizes the size text
// holds in 7 columns. REQUIRES: threshold normalised (as NewFileThreshold
// gives it); room for kMaxInfoLineBytes.
char* PutInfoLine(char* out, const FileEntry& entry, const LocalTime& threshold,
                  const Settings& settings);

// Keeps the info line of every FileEntry of catalogue in its arena, sets its
// InfoLine to it, and returns the sum of their sizes. The sum stops at the
// largest (or smallest) 64-bit value rather than wrapping.
std::int64_t BuildInfoLines(Catalogue& catalogue, const LocalTime& threshold,
                            const Settings& settings);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_INFO_LINE_H_
