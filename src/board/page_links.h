// The download links of an area's page: where each file of the catalogue
// was found (its directory and its name on disk), learnt while the
// catalogue is built, and the URL that the board file gives its directory.
#ifndef TABULON_BOARD_PAGE_LINKS_H_
#define TABULON_BOARD_PAGE_LINKS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_observer.h"
#include "model/catalogue.h"

namespace tabulon {

// The URLs of an area's directories, as the board file gives them.
struct AreaUrls {
  // Url URL: the URL of the area's directory, for an area of one directory.
  std::optional<std::string> url;
  // Url DIRECTORY URL: each directory as its list names it, and its URL.
  std::vector<std::pair<std::string, std::string>> directory_urls;

  bool Empty() const { return !url && directory_urls.empty(); }
};

// Learns, for each entry that the catalogue gains, where its file was found.
class DownloadLinks final : public CatalogueObserver {
 public:
  void OnLine(const FilesBbsLine& line) override;

  // The address of each file of catalogue, in the order of its slots: the
  // URL of the file's directory, a "/" unless it ends with one, and the
  // file's name on disk percent-encoded; "" for a file whose directory has
  // no URL. A directory of the list (directories, as the list names them)
  // takes the URL that urls gives it by that name (a trailing separator
  // aside), or urls.url when the list names just one directory.
  // REQUIRES: catalogue was built with this observer.
  std::vector<std::string> Links(const Catalogue& catalogue,
                                 const std::vector<std::string>& directories,
                                 const AreaUrls& urls) const;

 private:
  struct Place {
    std::size_t directory = 0;
    std::string stored;  // the name on disk, as the directory stores it
  };
  std::vector<Place> places_;  // of the entries, in the order they were added
};

}  // namespace tabulon

#endif  // TABULON_BOARD_PAGE_LINKS_H_
