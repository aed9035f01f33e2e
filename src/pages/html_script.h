// The script of a set's web page: a filter box over the names and
// descriptions, and sorting by name, date and size. The page works without
// it; the script only adds to it.
#ifndef TABULON_PAGES_HTML_SCRIPT_H_
#define TABULON_PAGES_HTML_SCRIPT_H_

#include <string_view>

namespace tabulon {

// The text of the page's one script element, the same on every page. It
// finds the entries in the list of class "files", the column heads in the
// paragraph of class "heads" and the filter box in the paragraph of class
// "tools", which it shows.
std::string_view PageScript();

}  // namespace tabulon

#endif  // TABULON_PAGES_HTML_SCRIPT_H_
