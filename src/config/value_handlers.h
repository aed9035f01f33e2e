// The handlers that read a scalar setting's value text. Each returns 0 when
// it accepted the value and non-zero for a bad argument, in which case the
// target keeps its previous value.
#ifndef TABULON_CONFIG_VALUE_HANDLERS_H_
#define TABULON_CONFIG_VALUE_HANDLERS_H_

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tabulon {

// A whole number within [min, max]; a value outside is a bad argument.
int ParseInteger(std::string_view value, std::int32_t& target,
                 std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                 std::int32_t max = std::numeric_limits<std::int32_t>::max());

// The first byte of the value, whatever it is.
int ParseChar(std::string_view value, unsigned char& target);

// "Yes" gives 1, "No" gives 0, ASCII letters in any case.
int ParseYesNo(std::string_view value, std::int32_t& target);

// One or more double quotes, then the text up to the next double quote or
// the end, at least one byte.
int ParseQuotedText(std::string_view value, std::string& target);

}  // namespace tabulon

#endif  // TABULON_CONFIG_VALUE_HANDLERS_H_
