#include "config/control_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/scan.h"
#include "config/settings_table.h"
#include "config/value_handlers.h"
#include "format/constants.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// Splits the part of a line before its comment into key and value: white
// space, the key up to the next white space, at least one blank or tab, then
// the value, at least one byte. Returns false when the line has no value.
bool SplitKeyValue(std::string_view line, KeyValue& result) {
  Token key = NextToken(line);
  if (key.Empty()) return false;
  result.key = key.In(line);
  std::size_t i = key.end;
  std::size_t blanks_start = i;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == blanks_start || i == line.size() || line[i] == '\n') return false;
  result.value = line.substr(i);
  return true;
}

std::string_view TrimTrailingBlanks(std::string_view value) {
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return value;
}

std::string Format(const char* format, std::string_view a, std::string_view b = {}) {
  std::string a_text(a);
  std::string b_text(b);
  int length = std::snprintf(nullptr, 0, format, a_text.c_str(), b_text.c_str());
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, a_text.c_str(), b_text.c_str());
  return text;
}

// Reports a message in its console form and tells the observer.
void Report(const MessageSink& report, ControlFileObserver* observer, long long line_number,
            std::string text) {
  report("! ERROR in line " + std::to_string(line_number) + ": " + text + "\n");
  if (observer != nullptr) observer->OnMessage(ControlFileMessage{line_number, std::move(text)});
}

}  // namespace

void ApplyControlFileLines(LineReader& reader, Settings& settings, const MessageSink& report,
                           ControlFileObserver* observer) {
  std::string_view line;
  long long layout_line = 0;  // the last line that set MaxColumns or CursorSideSpace
  long long line_number = 1;
  for (; reader.Next(line); ++line_number) {
    ControlFileLine told;
    told.number = line_number;
    told.file_line = reader.LineNumber();
    told.text = line;
    std::string_view before_comment = line.substr(0, line.find(';'));
    KeyValue pair;
    bool has_value = !before_comment.empty() && SplitKeyValue(before_comment, pair);
    told.key = pair.key;
    if (!has_value) {
      if (observer != nullptr) observer->OnLine(told);
      continue;
    }
    const SettingDef* row = FindSetting(pair.key);
    std::string_view value = TrimTrailingBlanks(pair.value);
    told.value = value;
    if (row == nullptr) {
      Report(report, observer, line_number, Format("unknown variable '%s'", pair.key));
    } else if (row->Handler(value, settings) != 0) {
      Report(report, observer, line_number,
             Format("bad argument '%s' for variable %s", value, row->Key));
    } else {
      told.accepted = true;
      if (row->Key == "MaxColumns" || row->Key == "CursorSideSpace") layout_line = line_number;
    }
    told.row = row;
    if (observer != nullptr) observer->OnLine(told);
  }
  // Each value may be fine on its own while the row of cells they make
  // together does not fit: keep as many columns as fit.
  // Computed in 64 bits: the values come from the caller's record, which need
  // not have passed the handlers' ranges.
  const std::int64_t width = CellWidth(settings.CursorSideSpace);
  if (width > 0 && settings.MaxColumns > 0 && settings.MaxColumns * width > kMaxRowBytes) {
    const auto columns = static_cast<std::int32_t>(std::max<std::int64_t>(1, kMaxRowBytes / width));
    Report(report, observer, layout_line,
           Format("%s columns of width %s exceed a row, using ",
                  std::to_string(settings.MaxColumns), std::to_string(width)) +
               std::to_string(columns));
    settings.MaxColumns = columns;
  }
}

void ParseControlFile(std::string_view text, Settings& settings, std::string& messages,
                      ControlFileObserver* observer) {
  LineReader reader(text);
  ApplyControlFileLines(
      reader, settings, [&messages](std::string_view message) { messages.append(message); },
      observer);
}

bool ReadControlFile(InputFile* file, Settings& settings, const MessageSink& report,
                     ControlFileObserver* observer) {
  SetDefaultSettings(settings);
  if (file != nullptr) {
    LineReader reader(*file);
    ApplyControlFileLines(reader, settings, report, observer);
    if (reader.failed()) return false;
  }
  ComputeDerivedSettings(settings);
  return true;
}

}  // namespace tabulon
