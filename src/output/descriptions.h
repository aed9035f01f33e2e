// The descriptions file: an index giving, for every FileEntry in catalogue
// order, the line on which its block begins; then the blocks, each the
// entry's info line, its description line count and its description lines.
#ifndef TABULON_OUTPUT_DESCRIPTIONS_H_
#define TABULON_OUTPUT_DESCRIPTIONS_H_

#include "model/catalogue.h"
#include "platform/text_file.h"

namespace tabulon {

// Writes the descriptions file of catalogue to writer; the caller finishes
// it. The index counts lines from 1: the first block begins on line N + 1 and
// each block takes its line count + 2 lines. Line numbers are 64-bit, so no
// catalogue can make them wrap. REQUIRES: every InfoLine built (it ends in
// LF, so the count stands on the line after it).
void WriteDescriptions(const Catalogue& catalogue, TextWriter& writer);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_DESCRIPTIONS_H_
