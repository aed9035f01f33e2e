// The drawing of one page of a set as the viewer shows it: the page's top
// line, its rows of name cells with the scroll bar, its bottom line, and
// below the page the info line and description lines of the selected file.
#ifndef TABULON_VIEW_PAGE_DRAW_H_
#define TABULON_VIEW_PAGE_DRAW_H_

#include <cstdint>
#include <optional>
#include <string>

#include "view/set_check.h"
#include "view/set_text.h"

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

// Draws a page of the set. Each named cell is drawn with its template, the
// selected one with the selected-name template; blank cells, the scroll bar
// and the markers as the file holds them. Reads only the screen pages and
// descriptions files, as text files. Fails when the header lacks the layout
// or the file count, when the page or file chosen is not in the set, and when
// the files end before what is to be drawn.
DrawResult DrawSet(const SetBytes& set, const SetPaths& paths, const DrawOptions& options);

}  // namespace tabulon

#endif  // TABULON_VIEW_PAGE_DRAW_H_
