// Helpers shared by the fuzz targets: texts drawn from the input, values cut
// to what the control-file reader hands a value handler, and a trap that
// stops the fuzzer when a promise is broken.
#ifndef TABULON_FUZZ_FUZZ_INPUT_H_
#define TABULON_FUZZ_FUZZ_INPUT_H_

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon::fuzz {

// Stops the run with a crash that the fuzzer records.
#define TABULON_FUZZ_CHECK(condition)   \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (false)

// Bytes that make the searches, the counters and the colour codes meet each
// other often: letters of both alphabets and cases, blanks, digits, brackets.
inline constexpr std::string_view kDenseAlphabet =
    "aAbB \t[]0123456789>\"\\%*?.\x8D\xAD\xE0\x90\xA0\x80";

// A text of up to max_length bytes taken from the end of the input, so that
// the front stays whole for the text the target reads. Either any bytes or,
// when the input says so, bytes of kDenseAlphabet.
inline std::string TailText(FuzzedDataProvider& input, std::size_t max_length) {
  bool dense = input.ConsumeBool();
  std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, max_length);
  std::string text;
  for (std::size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
    auto byte = input.ConsumeIntegral<unsigned char>();
    text += dense ? kDenseAlphabet[byte % kDenseAlphabet.size()] : static_cast<char>(byte);
  }
  return text;
}

// value as the control-file reader could hand it to a value handler: no NUL,
// ";" or LF, no leading space or tab, no trailing space or tab, at most 253
// bytes. Empty when nothing is left.
inline std::string HandlerValue(std::string_view raw) {
  std::string value;
  for (char byte : raw) {
    if (byte != '\0' && byte != ';' && byte != '\n') value += byte;
  }
  std::size_t start = value.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  value.erase(0, start);
  if (value.size() > 253) value.resize(253);
  value.erase(value.find_last_not_of(" \t") + 1);
  return value;
}

}  // namespace tabulon::fuzz

#endif  // TABULON_FUZZ_FUZZ_INPUT_H_
