// The build without a terminal library: tabulon-view has no --browse.
#include "view/browse_terminal.h"

namespace tabulon {

std::unique_ptr<BrowseTerminal> MakeBrowseTerminal() { return nullptr; }

}  // namespace tabulon
