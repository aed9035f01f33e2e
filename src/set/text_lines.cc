#include "set/text_lines.h"

namespace tabulon {

SplitText SplitLines(std::string_view raw) {
  SplitText result;
  std::size_t end = raw.find('\x1A');
  if (end != std::string_view::npos) raw = raw.substr(0, end);
  int number = 0;
  while (!raw.empty()) {
    TextLine line;
    line.number = ++number;
    std::size_t lf = raw.find('\n');
    std::string_view body = raw.substr(0, lf);
    if (lf == std::string_view::npos) {
      line.no_line_end = true;
      raw = {};
    } else {
      raw.remove_prefix(lf + 1);
      if (!body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
      } else {
        line.lf_only = true;
      }
    }
    line.text.reserve(body.size());
    for (char byte : body) {
      if (byte == '\r') {
        line.stray_cr = true;
      } else {
        line.text.push_back(byte);
      }
    }
    result.lines.push_back(std::move(line));
  }
  if (end != std::string_view::npos) {
    // The byte sits on the line after the last complete one, or at the end
    // of the last, cut line.
    bool cut = !result.lines.empty() && result.lines.back().no_line_end;
    result.end_of_file_byte_line = cut ? number : number + 1;
  }
  return result;
}

}  // namespace tabulon
