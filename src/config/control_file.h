// The control file: one key and value per line, comments from ";". A
// missing file gives the defaults; an unknown key or a bad value is reported
// and the run goes on with the values that stand.
#ifndef TABULON_CONFIG_CONTROL_FILE_H_
#define TABULON_CONFIG_CONTROL_FILE_H_

#include <functional>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace tabulon {

// Takes each message of a bad line, a line with its LF, as it is met.
using MessageSink = std::function<void(std::string_view)>;

// Applies the lines that reader gives (a control file in text mode) to
// settings, reporting each bad line. Neither sets the defaults first nor
// computes the derived values. When MaxColumns columns of the width that
// CursorSideSpace gives exceed a row of 255 bytes, MaxColumns is cut to the
// columns that fit, with a message naming the last line that set either of
// them.
void ApplyControlFileLines(LineReader& reader, Settings& settings, const MessageSink& report);

// ApplyControlFileLines on the bytes of a control file in text mode, the
// messages appended to messages.
void ParseControlFile(std::string_view text, Settings& settings, std::string& messages);

// Sets the defaults, applies the control file read from file (null when
// there is none: every setting keeps its default), and computes the derived
// values. Returns false when the file could not be read to its end: the
// settings that stand are then not the sysop's, and the run must not go on
// with them.
bool ReadControlFile(InputFile* file, Settings& settings, const MessageSink& report);

}  // namespace tabulon

#endif  // TABULON_CONFIG_CONTROL_FILE_H_
