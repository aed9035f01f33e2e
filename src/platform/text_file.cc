#include "platform/text_file.h"

#include <algorithm>

namespace tabulon {

std::string TextModeContents(std::string_view raw) {
  std::string text(raw.substr(0, raw.find('\x1A')));
  ToTextMode(text);
  return text;
}

void ToTextMode(std::string& bytes) {
  bytes.resize(std::min(bytes.size(), bytes.find('\x1A')));
  // Each run of bytes between two CRs moves down over the CRs before it.
  std::size_t kept = bytes.find('\r');
  if (kept == std::string::npos) return;
  for (std::size_t from = kept + 1; from < bytes.size();) {
    std::size_t cr = std::min(bytes.size(), bytes.find('\r', from));
    std::copy(bytes.begin() + from, bytes.begin() + cr, bytes.begin() + kept);
    kept += cr - from;
    from = cr + 1;
  }
  bytes.resize(kept);
}

bool TextModeReader::AppendNext(std::string& text) {
  if (ended_) return false;
  if (raw_.empty()) raw_.resize(kReadPiece);
  std::optional<std::size_t> n = file_.Read(raw_);
  if (!n || *n == 0) {
    failed_ = !n;
    ended_ = true;
    return false;
  }
  std::string_view raw(raw_.data(), *n);
  std::size_t end = raw.find('\x1A');
  if (end != std::string_view::npos) {
    // The text ends here: nothing after this byte is read.
    raw = raw.substr(0, end);
    ended_ = true;
  }
  for (;;) {
    std::size_t cr = raw.find('\r');
    text.append(raw.substr(0, cr));
    if (cr == std::string_view::npos) break;
    raw.remove_prefix(cr + 1);
  }
  return true;
}

void LineReader::Refill() {
  // A piece and the byte after it (its LF) decide the next line.
  constexpr std::size_t kWindow = kMaxLinePiece + 1;
  if (!source_ || source_ended_ || text_.size() >= kWindow) return;
  buffer_.erase(0, buffer_.size() - text_.size());
  while (buffer_.size() < kWindow) {
    if (!source_->AppendNext(buffer_)) {
      source_ended_ = true;
      break;
    }
  }
  text_ = buffer_;
}

bool LineReader::Next(std::string_view& line) {
  Refill();
  if (text_.empty()) return false;
  if (at_line_start_) ++line_number_;
  // Only the first piece's bytes and the one after it can hold its line end.
  std::size_t length = text_.substr(0, kMaxLinePiece + 1).find('\n');
  bool has_line_end = length != std::string_view::npos && length <= kMaxLinePiece;
  if (!has_line_end) length = std::min(text_.size(), kMaxLinePiece);
  std::string_view piece = text_.substr(0, length);
  text_.remove_prefix(length);
  // The line end after a full piece (or after a shorter line) goes with it.
  at_line_start_ = text_.empty() || text_.front() == '\n';
  if (!text_.empty() && text_.front() == '\n') text_.remove_prefix(1);
  std::size_t nul = piece.find('\0');
  line = nul == std::string_view::npos ? piece : piece.substr(0, nul);
  return true;
}

TextWriter::TextWriter(OutputFile& file)
    : file_(file), buffer_(std::make_unique_for_overwrite<char[]>(kBufferBytes)) {}

void TextWriter::Write(std::string_view text) {
  while (!text.empty()) {
    // A run up to the next LF, or as much of it as the room holds.
    std::size_t line_end = text.find('\n');
    std::size_t run = std::min(line_end, text.size());
    run = std::min(run, kMaxRoom - kLineEnd.size());
    char* out = Room(run + kLineEnd.size());
    out = std::copy_n(text.data(), run, out);
    text.remove_prefix(run);
    if (run == line_end) {
      out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
      text.remove_prefix(1);
    }
    Commit(out);
  }
}

void TextWriter::WriteLine(std::string_view line) {
  Write(line);
  char* out = Room(kLineEnd.size());
  Commit(std::copy(kLineEnd.begin(), kLineEnd.end(), out));
}

void TextWriter::WriteSpaces(std::int64_t count) {
  while (count > 0) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::int64_t>(count, kMaxRoom));
    Commit(std::fill_n(Room(piece), piece, ' '));
    count -= static_cast<std::int64_t>(piece);
  }
}

void TextWriter::Flush() {
  if (size_ > 0 && ok_) ok_ = file_.Write(std::string_view(buffer_.get(), size_));
  size_ = 0;
}

bool TextWriter::Finish() {
  Flush();
  bool synced = ok_ && file_.Sync();
  bool closed = file_.Close();
  return ok_ && synced && closed;
}

}  // namespace tabulon
