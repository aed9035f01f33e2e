#include "catalogue/path_names_list.h"

#include "base/scan.h"

namespace tabulon {

std::vector<std::string> SplitDirectories(std::string_view token) {
  std::vector<std::string> directories;
  while (!token.empty() && directories.size() < kMaxDirectories) {
    std::size_t cut = token.find('\xFF');
    directories.emplace_back(token.substr(0, cut));
    if (cut == std::string_view::npos) break;
    token.remove_prefix(cut + 1);
  }
  return directories;
}

PathNames ParsePathNamesList(std::string_view text) {
  std::vector<std::string_view> tokens;
  for (Token token = NextToken(text); !token.Empty() && tokens.size() < 3;
       token = NextToken(text, token.end)) {
    tokens.push_back(token.In(text));
  }
  PathNames names;
  if (tokens.size() > 0) names.directories = SplitDirectories(tokens[0]);
  if (tokens.size() > 1) names.output_base = std::string(tokens[1]);
  if (tokens.size() > 2) names.files_bbs = std::string(tokens[2]);
  return names;
}

}  // namespace tabulon
