#include "config/list_handlers.h"

namespace tabulon {

// Placeholders until the list syntax is built: every value is accepted and
// nothing is kept.
int AddExcludeMask(std::string_view, Settings&) { return 0; }
int AddHighlight(std::string_view, Settings&) { return 0; }
int AddHighlightChars(std::string_view, Settings&) { return 0; }
int AddReplace(std::string_view, Settings&) { return 0; }
int AddSkipDescLine(std::string_view, Settings&) { return 0; }

}  // namespace tabulon
