/*
 * Sets aside the tail from the first 0x1A, then cuts the rest after each LF, so that joining
 * texts, ends and tail in that order gives the same bytes again.
 */
#include "mending/raw_lines.h"

#include "platform/text_file.h"

namespace tabulon {

RawText SplitRawLines(std::string_view bytes) {
  RawText text;
  const std::size_t stop = bytes.find('\x1A');
  if (stop != bytes.npos) {
    text.tail = std::string(bytes.substr(stop));
    bytes = bytes.substr(0, stop);
  }
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    RawLine line;
    if (lf == bytes.npos) {
      line.text = std::string(bytes);
      bytes = {};
    } else {
      // One CR right before the LF belongs to the line end and an earlier one stays text:
      // "A\r\r\n" gives "A\r" and "\r\n". An LF at 0 has no byte before it to look at.
      const bool cr = lf > 0 && bytes[lf - 1] == '\r';
      line.text = std::string(bytes.substr(0, cr ? lf - 1 : lf));
      line.end = cr ? "\r\n" : "\n";
      bytes = bytes.substr(lf + 1);
    }
    text.lines.push_back(std::move(line));
  }
  return text;
}

std::string JoinRawLines(const RawText& text) {
  std::string bytes;
  for (const RawLine& line : text.lines) {
    bytes += line.text;
    bytes += line.end;
  }
  bytes += text.tail;
  return bytes;
}

bool ReadAsWritten(std::string_view line) {
  return line.size() <= kMaxLinePiece && line.find('\r') == line.npos &&
         line.find('\0') == line.npos;
}

std::string LineEndAfter(const RawText& text, std::string_view end) {
  if (!end.empty()) return std::string(end);
  for (const RawLine& line : text.lines) {
    if (!line.end.empty()) return line.end;
  }
  return "\r\n";
}

}  // namespace tabulon
