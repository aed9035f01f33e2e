// The control file: one key and value per line, comments from ";". A
// missing file gives the defaults; an unknown key or a bad value is reported
// and the run goes on with the values that stand.
#ifndef TABULON_CONFIG_CONTROL_FILE_H_
#define TABULON_CONFIG_CONTROL_FILE_H_

#include <string>
#include <string_view>

#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// Applies the lines of a control file (its bytes in text mode) to settings,
// appending a message for each bad line to messages. Neither sets the
// defaults first nor computes the derived values. When MaxColumns columns of
// the width that CursorSideSpace gives exceed a row of 255 bytes, MaxColumns
// is cut to the columns that fit, with a message naming the last line that
// set either of them.
void ParseControlFile(std::string_view text, Settings& settings, std::string& messages);

struct ControlFileOutcome {
  enum class Status {
    kApplied,     // the file was read and its lines applied
    kMissing,     // there is no control file: every setting has its default
    kUnreadable,  // it opened but could not be read to its end
  };
  Status status = Status::kApplied;
  // The messages of the bad lines, one line each, for the console.
  std::string messages;
};

// Sets the defaults, applies the control file at path when it can be
// opened, and computes the derived values. With kUnreadable the settings
// that stand are not the sysop's, and the run must not go on with them.
ControlFileOutcome ReadControlFile(const std::string& path, Platform& platform, Settings& settings);

}  // namespace tabulon

#endif  // TABULON_CONFIG_CONTROL_FILE_H_
