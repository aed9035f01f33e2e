// Building the catalogue of an area from its FILES.BBS: every listed file
// that is found in one of the area's directories and not excluded becomes a
// FileEntry with its finished description lines.
#ifndef TABULON_CATALOGUE_CATALOGUE_BUILDER_H_
#define TABULON_CATALOGUE_CATALOGUE_BUILDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/file_lookup.h"
#include "describe/desc_line_formatter.h"
#include "model/file_entry.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

struct CatalogueOutcome {
  enum class Status {
    kOk,                   // at least one FileEntry
    kNotFound,             // FILES.BBS cannot be opened
    kUnreadable,           // FILES.BBS opened but could not be read to its end
    kNoMatches,            // no line yielded a FileEntry
    kDirectoryUnreadable,  // an area directory exists but cannot be read
  };
  Status status = Status::kOk;
  std::string directory;  // the directory, for kDirectoryUnreadable
  // True when the catalogue filled up while FILES.BBS went on.
  bool truncated = false;
};

// Adds a FileEntry to catalogue for each entry line of files_bbs (its text
// in text mode) whose file lookup finds and the ExcludeFile masks leave in,
// up to kMaxCatalogue.
// Returns true when the catalogue filled up before the text ended.
bool CatalogueFilesBbs(std::string_view files_bbs, const Settings& settings,
                       const DescLineFormatter& formatter, FileLookup& lookup,
                       Catalogue& catalogue);

// Reads the FILES.BBS at path and catalogues it.
CatalogueOutcome BuildCatalogue(const std::string& path,
                                const std::vector<std::string>& directories,
                                const Settings& settings, Platform& platform, Catalogue& catalogue);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_CATALOGUE_BUILDER_H_
