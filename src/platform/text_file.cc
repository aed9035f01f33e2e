#include "platform/text_file.h"

#include <algorithm>

namespace tabulon {
namespace {
constexpr std::size_t kStreamBufferSize = 4096;
}  // namespace

std::string TextModeContents(std::string_view raw) {
  std::size_t end = raw.find('\x1A');
  if (end != std::string_view::npos) raw = raw.substr(0, end);
  std::string text;
  text.reserve(raw.size());
  for (char byte : raw) {
    if (byte != '\r') text.push_back(byte);
  }
  return text;
}

bool LineReader::Next(std::string_view& line) {
  if (text_.empty()) return false;
  // Only the first piece's bytes and the one after it can hold its line end.
  std::size_t length = text_.substr(0, kMaxLinePiece + 1).find('\n');
  bool has_line_end = length != std::string_view::npos && length <= kMaxLinePiece;
  if (!has_line_end) length = std::min(text_.size(), kMaxLinePiece);
  std::string_view piece = text_.substr(0, length);
  text_.remove_prefix(length);
  // The line end after a full piece (or after a shorter line) goes with it.
  if (!text_.empty() && text_.front() == '\n') text_.remove_prefix(1);
  std::size_t nul = piece.find('\0');
  line = nul == std::string_view::npos ? piece : piece.substr(0, nul);
  return true;
}

void TextWriter::Write(std::string_view text) {
  while (!text.empty()) {
    std::size_t line_end = text.find('\n');
    std::string_view run = text.substr(0, line_end);
    buffer_.append(run);
    if (line_end != std::string_view::npos) {
      buffer_.append("\r\n");
      text.remove_prefix(line_end + 1);
    } else {
      text = {};
    }
    if (buffer_.size() >= kStreamBufferSize) Flush();
  }
}

void TextWriter::Flush() {
  if (!buffer_.empty() && ok_) ok_ = file_.Write(buffer_);
  buffer_.clear();
}

bool TextWriter::Finish() {
  Flush();
  bool closed = file_.Close();
  return ok_ && closed;
}

}  // namespace tabulon
