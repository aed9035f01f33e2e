// The web page of a set: one self-contained HTML5 page of the whole area in
// UTF-8, with its style and an optional script inline and nothing fetched
// from elsewhere. A header gives the title, the number of files and the
// size total as the set gives them, and when the set was written; a table
// gives one entry per file in the set's order, with its name (the entry's
// anchor), date, new-file mark, size and coloured description lines, in a
// fixed-width font and the colours of the 16-colour DOS palette. A legend
// explains the new-file mark; where the board writes the page it also links
// back to the board's index, says in which order the files stand and links
// each file for download. Below the width of its widest entry (a phone) an
// entry's description goes below its name, date and size.
#ifndef TABULON_PAGES_HTML_PAGE_H_
#define TABULON_PAGES_HTML_PAGE_H_

#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "set/set_bytes.h"

namespace tabulon {

struct HtmlPageOptions {
  std::string title;  // as the command line gives it (see ArgumentText)
  // When the set was written (the name list's last write), when known.
  std::optional<LocalTime> written;
  // The link back to the board's index page, when the board writes the page.
  std::optional<std::string> index_href;
  // The order the set's files stand in, when the writer knows it: true for
  // by extension then name (ExtBeforeName Yes), false for by name.
  std::optional<bool> ext_before_name;
  // The address to download each file from, in the set's order; an empty
  // one, and those of files past the end, give no link.
  std::vector<std::string> downloads;
};

// Builds the page of the set. Every byte that the set holds reaches the
// page as text, escaped: nothing in a set can add markup or script. The
// page's Content-Security-Policy allows no resource but its own style and
// script, by their SHA-256 hashes.
std::string BuildHtmlPage(const SetBytes& set, const HtmlPageOptions& options);

}  // namespace tabulon

#endif  // TABULON_PAGES_HTML_PAGE_H_
