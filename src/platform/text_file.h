// The text-file rules that every file of a run follows, applied by the code
// rather than by the C library, so that every build reads and writes the same
// bytes: reading drops each CR and stops at a byte 0x1A, and yields lines in
// pieces of at most 255 bytes; writing turns each LF into CR LF.
#ifndef TABULON_PLATFORM_TEXT_FILE_H_
#define TABULON_PLATFORM_TEXT_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

// The longest piece of a line that one read yields.
inline constexpr std::size_t kMaxLinePiece = 255;

// The text a text-mode read sees: raw without any CR, up to (not including)
// the first byte 0x1A.
std::string TextModeContents(std::string_view raw);
// The same made of bytes in place, for a file too large to copy lightly.
void ToTextMode(std::string& bytes);

// Splits text (already in text mode) into lines. A line ends at LF; the last
// one may lack it. A line longer than 255 bytes is yielded as several pieces
// of at most 255 bytes, each a line of its own; the LF directly after a full
// piece belongs to that piece, so a line of exactly 255 bytes is one line. A
// piece shows only its bytes before a NUL byte, as a C string would.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // Sets line to the next piece, without its LF, and returns true; returns
  // false at the end of the text.
  bool Next(std::string_view& line);

 private:
  std::string_view text_;
};

// Writes text through a 4096-byte buffer, every LF as CR LF, and remembers
// whether any write failed.
class TextWriter {
 public:
  explicit TextWriter(OutputFile& file) : file_(file) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Write(std::string_view text);
  // Writes line and then a line end, as Write of both would.
  void WriteLine(std::string_view line);

  // Flushes the buffer and closes the file. Returns false when any write,
  // the flush or the close failed: the file is then incomplete.
  bool Finish();

 private:
  void Flush();

  OutputFile& file_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace tabulon

#endif  // TABULON_PLATFORM_TEXT_FILE_H_
