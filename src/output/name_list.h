// The name list file: one line per FileEntry in catalogue order, its name
// padded with spaces to 12 characters, so every record takes 14 bytes with
// its CR LF. No header, count or trailer.
#ifndef TABULON_OUTPUT_NAME_LIST_H_
#define TABULON_OUTPUT_NAME_LIST_H_

#include "model/catalogue.h"
#include "platform/text_file.h"

namespace tabulon {

// Writes the name list of catalogue to writer; the caller finishes it. A name
// longer than 12 bytes (the catalogue holds none) would be written whole.
void WriteNameList(const Catalogue& catalogue, TextWriter& writer);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_NAME_LIST_H_
