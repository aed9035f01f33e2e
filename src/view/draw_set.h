// tabulon-view BASE: one page of a set and its selected file's description
// drawn for a terminal, as the viewer shows them.
#ifndef TABULON_VIEW_DRAW_SET_H_
#define TABULON_VIEW_DRAW_SET_H_

#include <cstdint>
#include <optional>
#include <string>

#include "format/set_paths.h"
#include "set/set_bytes.h"

namespace tabulon {

struct DrawOptions {
  // From 1. Without a page, the page of the selected file; without either,
  // page 1 and its first file.
  std::optional<std::int64_t> page;
  std::optional<std::int64_t> select;
  bool colour = true;  // ANSI colours; plain text when off
};

struct DrawResult {
  bool ok = false;
  // The drawing, one terminal line per line, in UTF-8; when !ok, the message
  // that tells why there is none, without a line end.
  std::string text;
};

// Draws a page of the set and the selected file's description, no file
// tagged. Fails when the header lacks the layout or the file count, when the
// page or file chosen is not in the set, and when the files end before what
// is to be drawn.
DrawResult DrawSet(const SetBytes& set, const SetPaths& paths, const DrawOptions& options);

}  // namespace tabulon

#endif  // TABULON_VIEW_DRAW_SET_H_
