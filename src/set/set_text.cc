/*
 * Splits raw file bytes into lines that remember how they ended, strips colour escapes to get
 * visible text, tests the form of names and blanks, and words a problem for output. The functions
 * keep no state between calls. Line numbers given out by SplitLines start at 1, which leaves 0
 * free for FormatProblem to mean the whole file.
 */
#include "set/set_text.h"

#include "base/cp866_unicode.h"
#include "format/colour.h"
#include "format/constants.h"

namespace tabulon {

std::string FormatProblem(const Problem& problem, const SetPaths& paths) {
  // Appended piece by piece: "literal" + std::string&& makes g++ 12 at -O3
  // warn of an overlapping copy (-Wrestrict) that cannot happen.
  std::string text = paths.Of(problem.file);
  if (problem.line > 0) {
    text += ':';
    text += std::to_string(problem.line);
  }
  text += problem.severity == Severity::kWarning ? ": warning: " : ": error: ";
  text += problem.text;
  return text;
}

SplitText SplitLines(std::string_view raw) {
  SplitText result;
  // The cut comes before the splitting, so bytes after the first 0x1A never form a line.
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
      // One CR belongs to the line end; a further one is stray. "a\r\r\n" gives the text "a" with
      // stray_cr set and lf_only clear.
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

std::string VisibleText(std::string_view text, bool with_background) {
  std::string visible;
  visible.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsColourCode(text, at) || (with_background && IsBackColourCode(text, at))) {
      // An escape is three bytes, a lead byte and two digits, so "\\123" leaves "3". A lead byte
      // that starts no escape is kept as text.
      at += 3;
    } else {
      visible.push_back(text[at++]);
    }
  }
  return visible;
}

std::size_t VisibleWidth(std::string_view text, bool with_background) {
  return VisibleText(text, with_background).size();
}

bool IsNameField(std::string_view field) {
  // The length is tested first, so front() is not reached for an empty field.
  if (field.size() != kNameWidth || field.front() == ' ') return false;
  std::size_t blank = field.find(' ');
  // After the first blank there may be nothing but padding: "A B" padded to the full width is
  // refused.
  if (blank != field.npos && !AllSpaces(field.substr(blank))) return false;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] == '\t' || IsColourCode(field, at)) return false;
  }
  return true;
}

bool IsSizeUnit(char letter) {
  return letter == 'k' || letter == 'M' || letter == 'G' || letter == 'T' || letter == 'P' ||
         letter == 'E';
}

bool AllSpaces(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

}  // namespace tabulon
