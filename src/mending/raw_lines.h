// FILES.BBS as the bytes it is made of, for a mend that keeps every byte it
// does not change: its lines with their own line ends (CR LF, LF or none
// for a last line without one), and what follows the first byte 0x1A,
// which a run never reads and a mend writes back as it was.
#ifndef TABULON_MENDING_RAW_LINES_H_
#define TABULON_MENDING_RAW_LINES_H_

#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

struct RawLine {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", or "" for a last line without one
};

struct RawText {
  // The lines before the first byte 0x1A: line N of the run is lines[N-1].
  std::vector<RawLine> lines;
  // From the first byte 0x1A to the end of the file; empty when there is
  // no such byte.
  std::string tail;
};

// Takes bytes apart into lines. Joining them again gives bytes back.
RawText SplitRawLines(std::string_view bytes);
std::string JoinRawLines(const RawText& text);

// Whether a run reads the line as its bytes are: no CR and no NUL byte in
// it, and one piece of at most 255 bytes. Only such lines are mended.
bool ReadAsWritten(std::string_view line);

// The line end that a new line after one with end gets: that end, or when
// it has none (the last line), the first line end of text, else CR LF.
std::string LineEndAfter(const RawText& text, std::string_view end);

}  // namespace tabulon

#endif  // TABULON_MENDING_RAW_LINES_H_
