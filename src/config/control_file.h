// The control file: one key and value per line, comments from ";". Reading
// never fails: a missing file, an unknown key or a bad value is reported and
// the run goes on with the values that stand.
#ifndef TABULON_CONFIG_CONTROL_FILE_H_
#define TABULON_CONFIG_CONTROL_FILE_H_

#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/platform.h"

namespace tabulon {

// Applies the lines of a control file (its bytes in text mode) to settings,
// appending a message for each bad line to messages. Neither sets the
// defaults first nor computes the derived values. When MaxColumns columns of
// the width that CursorSideSpace gives exceed a row of 255 bytes, MaxColumns
// is cut to the columns that fit, with a message naming the last line that
// set either of them.
void ParseControlFile(std::string_view text, Settings& settings, std::string& messages);

// Prints "parsing config.. ", sets the defaults, applies the control file at
// path when it can be opened, and computes the derived values. Returns false
// when the file opened but could not be read to its end: the settings that
// stand are then not the sysop's, and the run must not go on with them.
bool ReadControlFile(const std::string& path, Platform& platform, Settings& settings);

}  // namespace tabulon

#endif  // TABULON_CONFIG_CONTROL_FILE_H_
