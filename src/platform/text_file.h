// The text-file rules that every file of a run follows, applied by the code
// rather than by the C library, so that every build reads and writes the same
// bytes: reading drops each CR and stops at a byte 0x1A, and yields lines in
// pieces of at most 255 bytes; writing turns each LF into CR LF. A file is
// read in pieces as it goes, so that its size never decides the memory used.
#ifndef TABULON_PLATFORM_TEXT_FILE_H_
#define TABULON_PLATFORM_TEXT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// The bytes of a raw read taken in at a time.
inline constexpr std::size_t kReadPiece = 64 * 1024;

// Reads a file in text mode, piece by piece.
class TextModeReader {
 public:
  explicit TextModeReader(InputFile& file) : file_(file) {}
  TextModeReader(const TextModeReader&) = delete;
  TextModeReader& operator=(const TextModeReader&) = delete;

  // Appends the text of the next raw read of at most kReadPiece bytes to
  // text (possibly nothing, when the read held only CRs) and returns true.
  // Returns false, appending nothing, once the text has ended: at a byte
  // 0x1A, at the end of the file, or at a read error (failed() tells).
  bool AppendNext(std::string& text);
  bool failed() const { return failed_; }

 private:
  InputFile& file_;
  std::string raw_;
  bool ended_ = false;
  bool failed_ = false;
};

// Splits text (already in text mode, or read from a file as it goes) into
// lines. A line ends at LF; the last
// one may lack it. A line longer than 255 bytes is yielded as several pieces
// of at most 255 bytes, each a line of its own; the LF directly after a full
// piece belongs to that piece, so a line of exactly 255 bytes is one line. A
// piece shows only its bytes before a NUL byte, as a C string would.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // Reads the text of file in text mode, holding at most kReadPiece and a
  // line of it at a time.
  explicit LineReader(InputFile& file) : source_(std::in_place, file) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Sets line to the next piece, without its LF, and returns true; returns
  // false at the end of the text. The piece stays valid until the next call.
  bool Next(std::string_view& line);
  // True when a read error ended the text early.
  bool failed() const { return source_ && source_->failed(); }

  // The line of the text that the last piece is (or is a piece of),
  // counting from 1; 0 before the first Next.
  std::size_t LineNumber() const { return line_number_; }

 private:
  // Makes text_ hold a whole piece and the byte after it, or all that is
  // left of the file.
  void Refill();

  std::string_view text_;
  std::optional<TextModeReader> source_;
  std::string buffer_;
  bool source_ended_ = false;
  std::size_t line_number_ = 0;
  bool at_line_start_ = true;  // the next piece begins a line
};

// The line end of every file written: CR LF.
inline constexpr std::string_view kLineEnd = "\r\n";

// Writes text through a buffer, every LF as CR LF, and remembers whether
// any write failed. The buffer goes to the file whenever it holds 4096
// bytes or more. A writer that knows its bytes hold no LF can put them
// straight into the buffer through Room and Commit.
class TextWriter {
 public:
  // The most bytes one Room gives.
  static constexpr std::size_t kMaxRoom = 1024;

  explicit TextWriter(OutputFile& file);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Write(std::string_view text);
  // Writes line and then a line end, as Write of both would.
  void WriteLine(std::string_view line);
  // Writes count spaces (none when count is 0 or less).
  void WriteSpaces(std::int64_t count);

  // Where up to room bytes go, to be written as they are: the caller puts
  // there bytes that hold no LF (a line end is written as kLineEnd) and
  // then calls Commit with the end of what it put. REQUIRES: room <=
  // kMaxRoom.
  char* Room(std::size_t room) {
    if (size_ + room > kBufferBytes) Flush();
    return buffer_.get() + size_;
  }
  // REQUIRES: end lies within the room that the last Room gave.
  void Commit(const char* end) {
    size_ = static_cast<std::size_t>(end - buffer_.get());
    if (size_ >= kFlushBytes) Flush();
  }

  // Flushes the buffer, syncs the file to its device and closes it. Returns
  // false when any write, the flush, the sync or the close failed: the file
  // is then incomplete.
  bool Finish();

 private:
  static constexpr std::size_t kFlushBytes = 4096;
  static constexpr std::size_t kBufferBytes = kFlushBytes + kMaxRoom;

  void Flush();

  OutputFile& file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  bool ok_ = true;
};

}  // namespace tabulon

#endif  // TABULON_PLATFORM_TEXT_FILE_H_
