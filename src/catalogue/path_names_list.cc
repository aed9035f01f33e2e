/*
 * Parses the list a byte at a time: Feed adds each byte to the open token or directory segment,
 * and EndToken files the finished token by how many came before it. The state stays in the parser
 * between calls, so a piece may end in the middle of a token. Finish comes last and once, since it
 * moves the result out.
 */
#include "catalogue/path_names_list.h"

#include "base/scan.h"
#include "platform/text_file.h"

namespace tabulon {

void PathNamesParser::Keep(std::string& text, char byte) {
  // A path of exactly kMaxPathBytes is kept; the byte after it marks the list too long.
  if (text.size() >= kMaxPathBytes) {
    names_.too_long = true;
    return;
  }
  text.push_back(byte);
}

void PathNamesParser::EndSegment() {
  ++names_.listed_directories;
  if (keep_segment_) names_.directories.push_back(std::move(current_));
  current_.clear();
  // Decided before the next segment begins: once the limit is reached, later segments are counted
  // but not kept.
  keep_segment_ = names_.directories.size() < kMaxDirectories;
}

void PathNamesParser::EndToken() {
  if (!in_token_) return;
  in_token_ = false;
  switch (tokens_++) {
    case 0:
      // An empty segment after the token's last 0xFF is not taken; a token
      // is never empty, so any other last segment holds a byte.
      if (!current_.empty()) EndSegment();
      break;
    case 1:
      names_.output_base = std::move(current_);
      break;
    case 2:
      names_.files_bbs = std::move(current_);
      break;
  }
  current_.clear();
}

bool PathNamesParser::Feed(std::string_view piece) {
  for (char byte : piece) {
    if (tokens_ >= 3 || names_.too_long) return false;
    if (IsWhiteSpace(byte)) {
      EndToken();
      continue;
    }
    in_token_ = true;
    if (tokens_ > 0) {
      Keep(current_, byte);
    } else if (byte == '\xFF') {
      EndSegment();
    } else if (keep_segment_) {
      Keep(current_, byte);
    } else {
      // A byte of a segment past the 64th: counted when it ends, not kept.
      current_.assign(1, byte);
    }
  }
  // The last byte of this piece may have completed the third token, which the check in the loop
  // would notice only at a further byte.
  return tokens_ < 3 && !names_.too_long;
}

PathNames PathNamesParser::Finish() {
  if (!names_.too_long) EndToken();
  return std::move(names_);
}

PathNames ParsePathNamesList(std::string_view text) {
  PathNamesParser parser;
  parser.Feed(text);
  return parser.Finish();
}

std::optional<PathNames> ReadPathNamesList(InputFile& file) {
  TextModeReader reader(file);
  PathNamesParser parser;
  std::string piece;
  bool wanted = true;
  while (wanted && reader.AppendNext(piece)) {
    wanted = parser.Feed(piece);
    piece.clear();
  }
  // A failed read discards the tokens already parsed too.
  if (reader.failed()) return std::nullopt;
  return parser.Finish();
}

std::vector<std::string> SplitDirectories(std::string_view token) {
  PathNamesParser parser;
  parser.Feed(token);
  return parser.Finish().directories;
}

}  // namespace tabulon
