// NEWFILES.TXT, the night's new files as text for the board's mail tools
// to post: code page 866, CR LF line ends, lines of at most 79 bytes; the
// new files grouped by area under the area's title, each with its date,
// size and description, between a header and a footer of the sysop's.
#ifndef TABULON_PAGES_NEW_FILES_TEXT_H_
#define TABULON_PAGES_NEW_FILES_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pages/new_files.h"

namespace tabulon {

// The widest line of the text, in bytes.
inline constexpr std::size_t kNewFilesWidth = 79;

struct NewFilesArea {
  std::string title;  // code page 866 (see TitleInCp866)
  std::vector<NewFile> files;
};

// A title of the board file in code page 866: a valid UTF-8 text converted,
// each character that code page 866 lacks as "?"; anything else taken as
// code page 866 bytes.
std::string TitleInCp866(std::string_view title);

// The text: head (the sysop's header, as read), then each area that has new
// files, in the order given: its title, a line of "-" under it, then per
// file "NAME         DD-Mon-YYYY    SIZE DESCRIPTION", further description
// lines below the first, then a line counting the files and areas and the
// foot (the sysop's footer). A line longer than the width is wrapped at its
// last blank that fits, or cut there when it has none; description lines
// continue under the description column. head and foot keep their lines
// (their line ends become CR LF, a byte 0x1A ends them).
std::string BuildNewFilesText(const std::vector<NewFilesArea>& areas, std::string_view head,
                              std::string_view foot);

}  // namespace tabulon

#endif  // TABULON_PAGES_NEW_FILES_TEXT_H_
