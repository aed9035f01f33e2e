/*
 * Builds the pieces of text that findings are made of: quoted bytes, counts in words and the hint
 * to run the mend tool. The functions keep no state; CountedBytes builds on Counted for blanks and
 * tabs and on QuoteBytes for the rest.
 */
#include "findings/report_text.h"

#include <iterator>
#include <vector>

#include "base/cp866_unicode.h"

namespace tabulon {

std::string Readable(std::string_view cp866) {
  std::string quoted = QuoteBytes(cp866);
  return quoted.substr(1, quoted.size() - 2);
}

std::string QuoteUtf8(std::string_view utf8) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // A length of 0 sends the byte down the single-byte path, as ASCII or as hex. Only that byte
    // is passed over, so the bytes 41 C3 28 show as A[C3]( and the byte after a broken lead is
    // still read.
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
    ++i;
  }
  quoted.push_back('"');
  return quoted;
}

std::string ShowDirectory(const std::string& directory) {
  return directory.empty() ? "." : directory;
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  static constexpr std::string_view kWords[] = {"no",  "one",   "two",   "three", "four", "five",
                                                "six", "seven", "eight", "nine",  "ten"};
  // The table starts at zero, so count is its own index up to 10; 11 is the first count in digits.
  // Zero takes the plural: "no blanks".
  std::string text = count < std::size(kWords) ? std::string(kWords[count]) : std::to_string(count);
  text += ' ';
  text += count == 1 ? one : many;
  return text;
}

std::string CountedBytes(std::string_view text) {
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < text.size();) {
    // Each pass takes one run: equal blanks, equal tabs, or other bytes up to the next blank or
    // tab. Since end starts past i, the loop always advances. Two blanks, a bar and a tab give:
    // two blanks, "|" and one tab.
    const char byte = text[i];
    std::size_t end = i + 1;
    if (byte == ' ' || byte == '\t') {
      while (end < text.size() && text[end] == byte) ++end;
      runs.push_back(byte == ' ' ? Counted(end - i, "blank", "blanks")
                                 : Counted(end - i, "tab", "tabs"));
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
      runs.push_back(QuoteBytes(text.substr(i, end - i)));
    }
    i = end;
  }
  std::string counted;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) counted += i + 1 == runs.size() ? " and " : ", ";
    counted += runs[i];
  }
  return counted;
}

std::string MendSuggestion(std::string_view class_name) {
  return "; or run tabulon-mend --only " + std::string(class_name);
}

}  // namespace tabulon
