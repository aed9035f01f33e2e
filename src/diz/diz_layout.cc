/*
 * Splits the text at its line ends and hands each line, tabs expanded, to one Layout that collects
 * the result. A drawn line is cut and any other is wrapped, and both end in Put, which drops empty
 * lines and keeps the line limit. The number of lines stored so far picks the width, so lines must
 * be added in text order. When Put refuses a line, its false passes through Add and ends the loop.
 */
#include "diz/diz_layout.h"

#include <algorithm>

namespace tabulon {
namespace {

bool IsDrawing(char byte) {
  const int value = static_cast<unsigned char>(byte);
  return value >= 0xB0 && value <= 0xDF;
}

// Whether the line is drawn: box-drawing and block bytes and blanks only,
// one drawing byte at least.
bool IsDrawnLine(std::string_view line) {
  bool drawn = false;
  for (char byte : line) {
    if (byte == ' ') continue;
    if (!IsDrawing(byte)) return false;
    drawn = true;
  }
  return drawn;
}

std::string TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == text.npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The line with its tabs as blanks, without its trailing blanks.
std::string Expanded(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char byte : line) {
    if (byte == '\t') {
      // out.size() is the current column: after "A" a tab adds 7 blanks, and at column 8 it adds a
      // full 8.
      out.append(kDizTabWidth - out.size() % kDizTabWidth, ' ');
    } else {
      out.push_back(byte);
    }
  }
  return TrimmedRight(out);
}

class Layout {
 public:
  explicit Layout(const DizLayout& layout) : layout_(layout) {}

  // Adds one line of the text; false once no line more is taken.
  bool Add(const std::string& line) {
    if (line.empty()) return true;
    if (IsDrawnLine(line)) return Put(TrimmedRight(std::string_view(line).substr(0, Width())));
    const std::size_t indent = line.find_first_not_of(' ');
    // With a next_width of 10, an indent of 2 is repeated on wrapped lines, while one of 6 is not,
    // as 12 is not below 10.
    const std::string lead(indent * 2 < layout_.next_width ? indent : 0, ' ');
    std::string_view rest = line;
    for (bool first = true;; first = false) {
      // A wrapped line takes the lead, within a width at least twice it.
      const std::string_view prefix =
          first || Width() <= lead.size() * 2 ? std::string_view() : std::string_view(lead);
      const std::size_t room = Width() - prefix.size();
      if (rest.size() <= room) return Put(std::string(prefix) + std::string(rest));
      const std::size_t start = rest.find_first_not_of(' ');
      // The search starts at index room, one past the last column, so a word that ends exactly at
      // the width stays whole: in "0123456789 next" with room 10 the blank found is at 10.
      const std::size_t blank = rest.find_last_of(' ', room);
      std::size_t next = 0;
      std::string piece(prefix);
      // A blank inside the indent is no place to wrap, as the piece before it would be empty; the
      // word is then broken at the width.
      if (blank != rest.npos && blank > start) {
        piece += TrimmedRight(rest.substr(0, blank));
        next = rest.find_first_not_of(' ', blank);
      } else {
        piece += rest.substr(0, room);
        next = rest.find_first_not_of(' ', room);
      }
      if (!Put(std::move(piece))) return false;
      if (next == rest.npos) return true;
      rest.remove_prefix(next);
    }
  }

  DizLines Done() { return std::move(result_); }

 private:
  std::size_t Width() const {
    return result_.lines.empty() ? layout_.first_width : layout_.next_width;
  }
  bool Put(std::string line) {
    // A line indented past the width yields a piece of blanks alone, which vanishes here without
    // using up a line.
    line = TrimmedRight(line);
    if (line.empty()) return true;
    // Tested after the check for empty lines, so blank lines beyond the limit do not set cut.
    if (result_.lines.size() >= layout_.max_lines) {
      result_.cut = true;
      return false;
    }
    result_.lines.push_back(std::move(line));
    return true;
  }

  const DizLayout& layout_;
  DizLines result_;
};

}  // namespace

DizLines LayOutDiz(std::string_view text, const DizLayout& layout) {
  Layout out(layout);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.size(), text.find_first_of("\r\n", at));
    if (!out.Add(Expanded(text.substr(at, end - at)))) break;
    at = end;
    if (at < text.size() && text[at] == '\r') {
      ++at;
      if (at < text.size() && text[at] == '\n') ++at;
    } else if (at < text.size()) {
      ++at;  // LF
    }
  }
  return out.Done();
}

}  // namespace tabulon
