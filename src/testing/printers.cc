/*
 * Writes calendar times, file identities and whole settings records as text on a stream. The
 * settings printer puts a key before each value and sends single bytes and texts through one
 * escaping helper, so that those bytes reach the stream as printable ASCII. Nothing is kept
 * between calls. A settings field shows up only if it has a line here.
 */
#include "testing/printers.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace tabulon {
namespace {

// Quotes and backslashes inside the text turn to hex as well, so the closing quote and each \x
// stay unambiguous: the bytes a"b come out as "a\x22b", and a backslash as \x5C.
std::string Escaped(std::string_view bytes) {
  std::string text = "\"";
  for (char byte : bytes) {
    // Where char is signed, the byte 0xDB would be negative and format as FFFFFFDB; made unsigned
    // first, it gives DB.
    auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '"' && byte != '\\') {
      text += byte;
    } else {
      // Backslash, x, two digits and the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", value);
      text += hex;
    }
  }
  return text + "\"";
}

}  // namespace

void PrintTo(const LocalTime& time, std::ostream* out) {
  *out << time.year << '-' << time.month << '-' << time.day << ' ' << time.hour << ':'
       << time.minute << ':' << time.second;
}

void PrintTo(const FileIdentity& identity, std::ostream* out) {
  *out << "volume " << identity.volume << " file " << identity.file;
}

void PrintTo(const Settings& s, std::ostream* out) {
  auto field = [out](std::string_view key, const auto& value) {
    *out << "\n  " << key << ' ' << value;
  };
  // A stream writes an unsigned char as a raw character, not as a number, hence the one-byte
  // string.
  auto byte = [](unsigned char value) { return Escaped(std::string(1, static_cast<char>(value))); };
  *out << "Settings {";
  field("BorderBackChar", byte(s.BorderBackChar));
  field("BorderColor", s.BorderColor);
  field("BorderFillChar", byte(s.BorderFillChar));
  field("CursorSideSpace", s.CursorSideSpace);
  field("CutDLC", s.CutDLC);
  field("DescColor", s.DescColor);
  field("DescLineLen", s.DescLineLen);
  field("DownChar", byte(s.DownChar));
  field("ExtBeforeName", s.ExtBeforeName);
  field("FileDateColor", s.FileDateColor);
  field("FileSizeColor", s.FileSizeColor);
  field("FileSizePeriodColor", s.FileSizePeriodColor);
  field("FNameColor", s.FNameColor);
  field("FNameSelectedBackground", s.FNameSelectedBackground);
  field("FNameSelectedColor", s.FNameSelectedColor);
  field("FNameTaggedColor", s.FNameTaggedColor);
  field("FrameTextBack", s.FrameTextBack);
  field("FrameTextColor", s.FrameTextColor);
  field("LongDescSequence", Escaped(s.LongDescSequence));
  field("MaxColumns", s.MaxColumns);
  field("MaxDescLines", s.MaxDescLines);
  field("MaxRows", s.MaxRows);
  field("NewFileChar", byte(s.NewFileChar));
  field("NewFileColor", s.NewFileColor);
  field("NewSince_Days", s.NewSince_Days);
  field("UpChar", byte(s.UpChar));
  field("UpDownColor", s.UpDownColor);
  // Each entry repeats the key on a line of its own, in list order, so an empty list leaves no
  // line.
  for (const std::string& mask : s.ExcludeFile) field("ExcludeFile", Escaped(mask));
  for (const HighlightRule& rule : s.Highlight) {
    field("Highlight", std::to_string(rule.Color) + " " + Escaped(rule.Text));
  }
  for (const HighlightRule& rule : s.HighlightChars) {
    field("HighlightChars", std::to_string(rule.Color) + " " + Escaped(rule.Text));
  }
  for (const ReplaceRule& rule : s.Replace) {
    field("Replace", Escaped(rule.Search) + " " + Escaped(rule.Replacement));
  }
  for (const std::string& text : s.SkipDescLine) field("SkipDescLine", Escaped(text));
  field("ColumnWidth", s.ColumnWidth);
  field("ContinuationFormat.prefix_width", s.ContinuationFormat.prefix_width);
  *out << "\n}";
}

}  // namespace tabulon
