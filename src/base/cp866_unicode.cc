/*
 * Converts between code page 866 and UTF-8 through Unicode code points, and quotes raw bytes for
 * display. One table serves both directions: indexed by byte on the way to Unicode, searched on
 * the way back. Incoming UTF-8 must pass Utf8SequenceLength before DecodeUtf8 sees it, since the
 * decoder checks nothing.
 */
#include "base/cp866_unicode.h"

#include <array>

namespace tabulon {
namespace {

// The characters of the bytes 0x80 to 0xFF, in byte order.
constexpr std::array<char32_t, 128> kUpperHalf = {
    // 0x80: capital letters А to П
    U'\u0410',
    U'\u0411',
    U'\u0412',
    U'\u0413',
    U'\u0414',
    U'\u0415',
    U'\u0416',
    U'\u0417',
    U'\u0418',
    U'\u0419',
    U'\u041A',
    U'\u041B',
    U'\u041C',
    U'\u041D',
    U'\u041E',
    U'\u041F',
    // 0x90: capital letters Р to Я
    U'\u0420',
    U'\u0421',
    U'\u0422',
    U'\u0423',
    U'\u0424',
    U'\u0425',
    U'\u0426',
    U'\u0427',
    U'\u0428',
    U'\u0429',
    U'\u042A',
    U'\u042B',
    U'\u042C',
    U'\u042D',
    U'\u042E',
    U'\u042F',
    // 0xA0: small letters а to п
    U'\u0430',
    U'\u0431',
    U'\u0432',
    U'\u0433',
    U'\u0434',
    U'\u0435',
    U'\u0436',
    U'\u0437',
    U'\u0438',
    U'\u0439',
    U'\u043A',
    U'\u043B',
    U'\u043C',
    U'\u043D',
    U'\u043E',
    U'\u043F',
    // 0xB0: shades and box drawing
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 0xC0: box drawing
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 0xD0: box drawing and blocks
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 0xE0: small letters р to я
    U'\u0440',
    U'\u0441',
    U'\u0442',
    U'\u0443',
    U'\u0444',
    U'\u0445',
    U'\u0446',
    U'\u0447',
    U'\u0448',
    U'\u0449',
    U'\u044A',
    U'\u044B',
    U'\u044C',
    U'\u044D',
    U'\u044E',
    U'\u044F',
    // 0xF0: Ё ё Є є Ї ї Ў ў, degree, bullet, middle dot, root, numero, currency,
    // black square, no-break space
    U'\u0401',
    U'\u0451',
    U'\u0404',
    U'\u0454',
    U'\u0407',
    U'\u0457',
    U'\u040E',
    U'\u045E',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u2116',
    U'\u00A4',
    U'\u25A0',
    U'\u00A0',
};

}  // namespace

char32_t Cp866ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // The unsigned parameter keeps the index within 0..127: 0xEF takes entry 111, U+044F.
  return kUpperHalf[byte - 0x80];
}

std::optional<unsigned char> UnicodeToCp866(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  // The position found gives the byte: U+2116 is entry 124, so 0xFC. A character outside the code
  // page, such as the euro sign, runs through the whole table and yields nullopt.
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// The lead byte tells the length and each later byte holds six bits: U+044F gives 0xC0 | 0x11 and
// 0x80 | 0x0F, so D1 8F. REQUIRES: code_point is a Unicode character; surrogates and values above
// U+10FFFF are not turned away.
void AppendUtf8(std::string& text, char32_t code_point) {
  auto put = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string text;
  // An estimate that fits Cyrillic, at two bytes a letter; box drawing takes three, and the string
  // then grows by itself.
  text.reserve(cp866.size() * 2);
  for (char byte : cp866) AppendUtf8(text, Cp866ToUnicode(static_cast<unsigned char>(byte)));
  return text;
}

// All or nothing: one invalid sequence, or one character that code page 866 lacks, discards what
// was converted so far.
std::optional<std::string> Utf8ToCp866(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    std::size_t length = Utf8SequenceLength(utf8);
    // Must come before the decoding and the advance: a length of 0 would remove nothing and the
    // loop would not end.
    if (length == 0) return std::nullopt;
    std::optional<unsigned char> byte = UnicodeToCp866(DecodeUtf8(utf8, length));
    if (!byte) return std::nullopt;
    text.push_back(static_cast<char>(*byte));
    utf8.remove_prefix(length);
  }
  return text;
}

// Returns 0 for a wrong sequence and for one cut short alike; a caller that reads in pieces, as
// Utf8Sniffer does, has to tell them apart itself. Only the first sequence is judged, whatever
// follows it.
std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  std::size_t length = 0;
  // The range the second byte must lie in; it excludes the overlong forms,
  // the surrogates and everything above U+10FFFF.
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 A0 80 is U+0800, the first character that needs three bytes; a smaller second byte would
    // be an overlong form.
    if (lead == 0xE0) second_low = 0xA0;
    // ED A0 would begin the surrogates at U+D800.
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 90 80 80 is U+10000, the first character that needs four bytes.
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 0;
  }
  // Comes before byte(1) is read, because the view's index is unchecked.
  if (text.size() < length) return 0;
  if (byte(1) < second_low || byte(1) > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

std::string HexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{'[', kDigits[byte >> 4], kDigits[byte & 0x0F], ']'};
}

std::string QuoteBytes(std::string_view bytes) {
  std::string quoted = "\"";
  for (char byte : bytes) {
    unsigned char value = static_cast<unsigned char>(byte);
    // 0x7F fails this test and the next, so it is shown as [7F] like the control bytes.
    if (value >= 0x20 && value < 0x7F) {
      quoted.push_back(byte);
    } else if (value >= 0x80) {
      AppendUtf8(quoted, Cp866ToUnicode(value));
    } else {
      quoted += HexByte(value);
    }
  }
  quoted.push_back('"');
  return quoted;
}

// REQUIRES: length is what Utf8SequenceLength returned for this text, and not 0. The default case
// reads four bytes, so a 0 would be taken for a 4. The masks strip the marker bits: D1 8F gives
// 0x11 << 6 | 0x0F, which is U+044F.
char32_t DecodeUtf8(std::string_view text, std::size_t length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  switch (length) {
    case 1:
      return byte(0);
    case 2:
      return (char32_t{byte(0) & 0x1Fu} << 6) | (byte(1) & 0x3Fu);
    case 3:
      return (char32_t{byte(0) & 0x0Fu} << 12) | (char32_t{byte(1) & 0x3Fu} << 6) |
             (byte(2) & 0x3Fu);
    default:
      return (char32_t{byte(0) & 0x07u} << 18) | (char32_t{byte(1) & 0x3Fu} << 12) |
             (char32_t{byte(2) & 0x3Fu} << 6) | (byte(3) & 0x3Fu);
  }
}

}  // namespace tabulon
