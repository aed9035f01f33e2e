// Code page 866 and Unicode: the board's bytes shown on a UTF-8 terminal, and
// UTF-8 text turned back into the board's bytes. Bytes 0x00 to 0x7F are ASCII
// and stand for themselves; 0x80 to 0xFF are the Cyrillic letters, the box
// drawing characters and the few signs of the IBM code page 866.
#ifndef TABULON_BASE_CP866_UNICODE_H_
#define TABULON_BASE_CP866_UNICODE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

// The character that byte stands for.
char32_t Cp866ToUnicode(unsigned char byte);

// The byte that stands for code_point, or nullopt when code page 866 has none.
std::optional<unsigned char> UnicodeToCp866(char32_t code_point);

// Appends the UTF-8 form of code_point. REQUIRES: code_point is at most
// U+10FFFF and not a surrogate.
void AppendUtf8(std::string& text, char32_t code_point);

// The text of cp866 in UTF-8.
std::string Cp866ToUtf8(std::string_view cp866);

// The text of utf8 in code page 866, or nullopt when utf8 is not valid UTF-8
// (overlong forms, surrogates, code points above U+10FFFF, cut sequences) or
// holds a code point that code page 866 lacks.
std::optional<std::string> Utf8ToCp866(std::string_view utf8);

// Length of the valid UTF-8 sequence starting at text[0], 0 when invalid.
std::size_t Utf8SequenceLength(std::string_view text);

// Bytes quoted for a message on a UTF-8 terminal: printable ASCII as it is,
// 0x80 to 0xFF as the UTF-8 of their characters, every other byte as [XX],
// the whole between double quotes.
std::string QuoteBytes(std::string_view bytes);
// One byte as [XX] in upper-case hexadecimal.
std::string HexByte(unsigned char byte);

// The code point of the sequence at text[0]. REQUIRES: length is
// Utf8SequenceLength(text) and not 0.
char32_t DecodeUtf8(std::string_view text, std::size_t length);

}  // namespace tabulon

#endif  // TABULON_BASE_CP866_UNICODE_H_
