// The PathNamesList: whitespace-separated tokens naming the area's
// directories (separated by the byte 0xFF), the output base path and,
// optionally, the FILES.BBS to read. It is read only as far as its third
// token, a piece at a time.
#ifndef TABULON_CATALOGUE_PATH_NAMES_LIST_H_
#define TABULON_CATALOGUE_PATH_NAMES_LIST_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/constants.h"
#include "platform/platform.h"

namespace tabulon {

// The longest path that a PathNamesList may give (a directory, the output
// base path, FILES.BBS): longer than any system takes.
inline constexpr std::size_t kMaxPathBytes = 32767;

struct PathNames {
  // The first kMaxDirectories directories; "" stands for the current one.
  std::vector<std::string> directories;
  // How many directories the first token names, those not kept included.
  std::uint64_t listed_directories = 0;
  std::optional<std::string> output_base;
  std::optional<std::string> files_bbs;
  // A path that is kept is longer than kMaxPathBytes: the list is unusable
  // and the items above are incomplete.
  bool too_long = false;
};

// Takes the text of a PathNamesList (in text mode) in pieces, as they are
// read, and keeps the first three tokens.
class PathNamesParser {
 public:
  // Takes the next piece of the text. Returns false when the rest of the
  // text cannot change the result (the third token is complete, or a path
  // is too long).
  bool Feed(std::string_view piece);
  // Ends the text and returns what it gave. Missing tokens leave their items
  // unset.
  PathNames Finish();

 private:
  // Ends the token being read, if any.
  void EndToken();
  // Ends the segment of the first token being read.
  void EndSegment();
  // Appends byte to text, or marks the list too long.
  void Keep(std::string& text, char byte);

  PathNames names_;
  int tokens_ = 0;            // tokens complete
  bool in_token_ = false;     // a token is being read
  std::string current_;       // the kept bytes of the token or segment read
  bool keep_segment_ = true;  // the segment being read is among those kept
};

// Reads the first three tokens of the list's text (in text mode).
PathNames ParsePathNamesList(std::string_view text);

// Reads the list from file in text mode, as far as its third token. Returns
// nullopt when reading the file failed.
std::optional<PathNames> ReadPathNamesList(InputFile& file);

// Cuts a token at every byte 0xFF; an empty segment after a final 0xFF is not
// taken, other empty segments are. At most 64 segments are kept.
std::vector<std::string> SplitDirectories(std::string_view token);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_PATH_NAMES_LIST_H_
