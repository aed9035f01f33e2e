/*
 * Builds the download address of each catalogue entry in two stages. While the catalogue is built,
 * OnLine notes the directory and disk name of each entry's file; afterwards Links joins these with
 * the URLs of the board file. The stages meet by position: the n-th place noted belongs to the
 * n-th entry added.
 */
#include "board/page_links.h"

#include <string_view>
#include <unordered_map>

#include "base/paths.h"
#include "pages/html_text.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

std::string_view WithoutTrailingSeparator(std::string_view directory) {
  // Stops at one character, so that the root "/" is not emptied.
  while (directory.size() > 1 && IsPathSeparator(directory.back(), kSystemPathSyntax)) {
    directory.remove_suffix(1);
  }
  return directory;
}

// The URL of the directory, or nullopt when the board file gives it none.
std::optional<std::string> UrlOf(const std::string& directory, std::size_t directories,
                                 const AreaUrls& urls) {
  for (const auto& [named, url] : urls.directory_urls) {
    if (WithoutTrailingSeparator(named) == WithoutTrailingSeparator(directory)) return url;
  }
  // The single URL cannot tell several directories apart, so it serves only a list that names one.
  if (urls.url && directories == 1) return urls.url;
  return std::nullopt;
}

}  // namespace

void DownloadLinks::OnLine(const FilesBbsLine& line) {
  if (line.outcome != FilesBbsLine::Outcome::kEntry || line.found == nullptr) return;
  std::string_view path = line.found->path;
  std::size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1], kSystemPathSyntax)) --start;
  // The name is copied, since path only views the line's data.
  places_.push_back(Place{line.found->directory, std::string(path.substr(start))});
}

std::vector<std::string> DownloadLinks::Links(const Catalogue& catalogue,
                                              const std::vector<std::string>& directories,
                                              const AreaUrls& urls) const {
  std::vector<std::optional<std::string>> bases;
  for (const std::string& directory : directories) {
    std::optional<std::string> url = UrlOf(directory, directories.size(), urls);
    if (url && !url->ends_with('/')) *url += '/';
    bases.push_back(std::move(url));
  }
  std::unordered_map<const FileEntry*, std::size_t> added;
  // Slots may stand in another order than the entries were added, so each entry's address in
  // memory leads back to its number.
  for (std::size_t n = 0; n < catalogue.AddedCount(); ++n) added.emplace(&catalogue.Added(n), n);
  std::vector<std::string> links;
  links.reserve(catalogue.Count());
  for (const FileEntry* entry : catalogue.slots) {
    auto found = added.find(entry);
    std::string link;
    if (found != added.end() && found->second < places_.size()) {
      const Place& place = places_[found->second];
      if (place.directory < bases.size() && bases[place.directory]) {
        link = *bases[place.directory] + PercentEncoded(place.stored);
      }
    }
    links.push_back(std::move(link));
  }
  return links;
}

}  // namespace tabulon
