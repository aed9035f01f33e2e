// The control file: one key and value per line, comments from ";". A
// missing file gives the defaults; an unknown key or a bad value is reported
// and the run goes on with the values that stand.
#ifndef TABULON_CONFIG_CONTROL_FILE_H_
#define TABULON_CONFIG_CONTROL_FILE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "config/settings_table.h"
#include "model/settings.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace tabulon {

// Takes each message of a bad line, a line with its LF, as it is met.
using MessageSink = std::function<void(std::string_view)>;

// What the reader made of one line of the control file, for the audit.
struct ControlFileLine {
  // The line as the messages count lines: one for every read.
  long long number = 0;
  // The line of the file this read is, or is a piece of, counting from 1.
  std::size_t file_line = 0;
  std::string_view text;            // the read, without its line end
  std::string_view key;             // the first word before any ";", as typed; empty when none
  std::string_view value;           // its value, blanks at the end cut; empty when there is none
  const SettingDef* row = nullptr;  // the key's row; null when unknown or without a value
  bool accepted = false;            // the row's handler took the value
};

// One message of the reader: the line it names, counted as above, and its
// text after "! ERROR in line N: ", without the line end.
struct ControlFileMessage {
  long long line = 0;
  std::string text;
};

// Told, in file order, of every line read and every message; the views are
// valid during the call only. The reader works the same with or without one.
class ControlFileObserver {
 public:
  ControlFileObserver() = default;
  ControlFileObserver(const ControlFileObserver&) = delete;
  ControlFileObserver& operator=(const ControlFileObserver&) = delete;
  virtual ~ControlFileObserver() = default;

  virtual void OnLine(const ControlFileLine& line) = 0;
  virtual void OnMessage(const ControlFileMessage& message) = 0;
};

// Applies the lines that reader gives (a control file in text mode) to
// settings, reporting each bad line. Neither sets the defaults first nor
// computes the derived values. When MaxColumns columns of the width that
// CursorSideSpace gives exceed a row of 255 bytes, MaxColumns is cut to the
// columns that fit, with a message naming the last line that set either of
// them. An observer, when given, is told of every line and message.
void ApplyControlFileLines(LineReader& reader, Settings& settings, const MessageSink& report,
                           ControlFileObserver* observer = nullptr);

// ApplyControlFileLines on the bytes of a control file in text mode, the
// messages appended to messages.
void ParseControlFile(std::string_view text, Settings& settings, std::string& messages,
                      ControlFileObserver* observer = nullptr);

// Sets the defaults, applies the control file read from file (null when
// there is none: every setting keeps its default), and computes the derived
// values. Returns false when the file could not be read to its end: the
// settings that stand are then not the sysop's, and the run must not go on
// with them.
bool ReadControlFile(InputFile* file, Settings& settings, const MessageSink& report,
                     ControlFileObserver* observer = nullptr);

}  // namespace tabulon

#endif  // TABULON_CONFIG_CONTROL_FILE_H_
