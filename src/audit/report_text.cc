/*
 * Makes quoted bytes and directory names printable for the report, leaving the code page 866 work
 * to QuoteBytes and checking UTF-8 itself, sequence by sequence.
 */
#include "audit/report_text.h"

#include "base/cp866_unicode.h"

namespace tabulon {

std::string Readable(std::string_view cp866) {
  std::string quoted = QuoteBytes(cp866);
  // QuoteBytes puts one quote at each end, so the size is at least 2 and the subtraction cannot
  // wrap.
  return quoted.substr(1, quoted.size() - 2);
}

std::string QuoteUtf8(std::string_view utf8) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    std::size_t length = byte >= 0x80 ? Utf8SequenceLength(utf8.substr(i)) : 0;
    if (length > 0) {
      quoted.append(utf8.substr(i, length));
      i += length;
      continue;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      quoted.push_back(static_cast<char>(byte));
    } else {
      quoted += HexByte(byte);
    }
    // A bad byte is passed over alone, so a valid sequence right after it is still shown whole.
    ++i;
  }
  quoted.push_back('"');
  return quoted;
}

std::string ShowDirectory(const std::string& directory) {
  return directory.empty() ? "." : directory;
}

}  // namespace tabulon
