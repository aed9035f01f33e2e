// The board's index page, index.html beside the areas' pages: the board's
// title, then one entry per area in the order given (the board gives name
// order) with its title, files, size total, new files, when its set was
// written and what became of it tonight, each linking to the area's page.
// One self-contained file like the areas' pages, with no script.
#ifndef TABULON_PAGES_INDEX_PAGE_H_
#define TABULON_PAGES_INDEX_PAGE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"

namespace tabulon {

struct IndexArea {
  std::string name;      // the area's name: its page is the name and ".html"
  std::string title;     // as the board file gives it (see ArgumentText)
  bool has_set = false;  // what follows is read from its set
  std::int64_t files = 0;
  std::string size_total;  // code page 866, as the set gives it
  std::size_t marked = 0;  // files with the new-file mark
  // Files new since the earlier set; nullopt when the area was not
  // published tonight or had no earlier set.
  std::optional<std::size_t> new_tonight;
  std::optional<LocalTime> written;  // when its set was written
  // What became of it tonight, when it was not published: "held",
  // "not published", "stopped", "not run".
  std::optional<std::string> trouble;
};

struct IndexPageOptions {
  std::string title;                     // the board's (see ArgumentText)
  std::optional<std::string> feed_href;  // the board's news feed, when it has one
};

// Builds the index page. Every text reaches the page escaped; the links to
// the areas' pages are their names percent-encoded.
std::string BuildIndexPage(const std::vector<IndexArea>& areas, const IndexPageOptions& options);

}  // namespace tabulon

#endif  // TABULON_PAGES_INDEX_PAGE_H_
