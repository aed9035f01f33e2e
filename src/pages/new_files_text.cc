#include "pages/new_files_text.h"

#include <algorithm>

#include "base/cp866_unicode.h"
#include "base/decimal.h"

namespace tabulon {
namespace {

constexpr std::size_t kNameColumn = 12;
constexpr std::size_t kDateColumn = 11;
constexpr std::size_t kSizeColumn = 7;
// Where a description begins: the name, the date and the size with a blank
// after each.
constexpr std::size_t kDescriptionColumn = kNameColumn + kDateColumn + kSizeColumn + 3;

// Appends text in lines of at most width bytes after indent blanks (the
// first line after first_prefix instead), wrapping at the last blank that
// fits.
void AppendWrapped(std::string& out, std::string_view first_prefix, std::size_t indent,
                   std::string_view text) {
  const std::size_t width = kNewFilesWidth - indent;
  std::string prefix(first_prefix);
  do {
    std::size_t take = std::min(text.size(), width);
    if (take < text.size()) {
      const std::size_t blank = text.substr(0, take + 1).find_last_of(' ');
      if (blank != std::string_view::npos && blank > 0) take = blank;
    }
    std::string line = prefix + std::string(text.substr(0, take));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\r\n";
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    prefix = std::string(indent, ' ');
  } while (!text.empty());
}

// The sysop's text, line by line, each line wrapped to the width.
void AppendSysopText(std::string& out, std::string_view text) {
  const std::size_t end = text.find('\x1A');
  if (end != std::string_view::npos) text = text.substr(0, end);
  while (!text.empty()) {
    std::size_t line_end = text.find('\n');
    std::string_view line = text.substr(0, line_end);
    text.remove_prefix(line_end == std::string_view::npos ? text.size() : line_end + 1);
    std::string kept;
    for (char byte : line) {
      if (byte != '\r') kept += byte;
    }
    AppendWrapped(out, "", 0, kept);
  }
}

// text with each control byte as "?": a mail reader must not take one as a
// command.
std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& byte : shown) {
    if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '?';
  }
  return shown;
}

void AppendFile(std::string& out, const NewFile& file) {
  std::string head = Printable(file.name);
  if (head.size() > kNameColumn) {
    AppendWrapped(out, "", 0, head);
    head.clear();
  }
  head.resize(kNameColumn + 1, ' ');
  std::string date = Printable(file.date_text);
  date.resize(kDateColumn, ' ');
  std::string size = Printable(file.size);
  if (size.size() < kSizeColumn) size.insert(0, kSizeColumn - size.size(), ' ');
  head += date + " " + size + " ";
  if (head.size() > kDescriptionColumn) head.resize(kDescriptionColumn);
  if (file.lines.empty()) {
    AppendWrapped(out, "", 0, head);
    return;
  }
  bool first = true;
  for (const std::string& line : file.lines) {
    AppendWrapped(out, first ? std::string_view(head) : std::string(kDescriptionColumn, ' '),
                  kDescriptionColumn, Printable(line));
    first = false;
  }
}

}  // namespace

std::string TitleInCp866(std::string_view title) {
  std::string converted;
  for (std::size_t at = 0; at < title.size();) {
    const std::size_t length = Utf8SequenceLength(title.substr(at));
    if (length == 0) return std::string(title);  // not UTF-8: code page 866 bytes
    const std::optional<unsigned char> byte = UnicodeToCp866(DecodeUtf8(title.substr(at), length));
    converted += byte ? static_cast<char>(*byte) : '?';
    at += length;
  }
  return converted;
}

std::string BuildNewFilesText(const std::vector<NewFilesArea>& areas, std::string_view head,
                              std::string_view foot) {
  std::string out;
  AppendSysopText(out, head);
  std::int64_t files = 0, with_new = 0;
  for (const NewFilesArea& area : areas) {
    if (area.files.empty()) continue;
    ++with_new;
    files += static_cast<std::int64_t>(area.files.size());
    if (!out.empty()) out += "\r\n";
    AppendWrapped(out, "", 0, Printable(area.title));
    out += std::string(std::min(std::max<std::size_t>(area.title.size(), 1), kNewFilesWidth), '-') +
           "\r\n";
    for (const NewFile& file : area.files) AppendFile(out, file);
  }
  out += "\r\n" + Plural(files, "new file", "new files") + " in " +
         Plural(with_new, "area", "areas") + "\r\n";
  AppendSysopText(out, foot);
  return out;
}

}  // namespace tabulon
