// The PathNamesList: whitespace-separated tokens naming the area's
// directories (separated by the byte 0xFF), the output base path and,
// optionally, the FILES.BBS to read.
#ifndef TABULON_CATALOGUE_PATH_NAMES_LIST_H_
#define TABULON_CATALOGUE_PATH_NAMES_LIST_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/constants.h"

namespace tabulon {

struct PathNames {
  std::vector<std::string> directories;  // "" stands for the current directory
  std::optional<std::string> output_base;
  std::optional<std::string> files_bbs;
};

// Reads the first three tokens of the list's text (in text mode). Missing
// tokens leave their items unset.
PathNames ParsePathNamesList(std::string_view text);

// Cuts a token at every byte 0xFF; an empty segment after a final 0xFF is not
// taken, other empty segments are. At most 64 segments are kept.
std::vector<std::string> SplitDirectories(std::string_view token);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_PATH_NAMES_LIST_H_
