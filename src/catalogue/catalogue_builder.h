// Building the catalogue of an area from its FILES.BBS: every listed file
// that is found in one of the area's directories and not excluded becomes a
// FileEntry with its finished description lines.
#ifndef TABULON_CATALOGUE_CATALOGUE_BUILDER_H_
#define TABULON_CATALOGUE_CATALOGUE_BUILDER_H_

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_observer.h"
#include "catalogue/file_lookup.h"
#include "describe/desc_line_formatter.h"
#include "model/catalogue.h"
#include "model/settings.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace tabulon {

struct CatalogueOutcome {
  enum class Status {
    kOk,                   // at least one FileEntry
    kUnreadable,           // FILES.BBS could not be read to its end
    kNoMatches,            // no line yielded a FileEntry
    kDirectoryUnreadable,  // an area directory exists but cannot be read
    kFileUnreadable,       // a listed file's status cannot be read
  };
  Status status = Status::kOk;
  std::string directory;  // the directory, for kDirectoryUnreadable
  std::string file;       // the file's path, for kFileUnreadable
  // True when the catalogue filled up while FILES.BBS went on.
  bool truncated = false;
};

// Adds a FileEntry to catalogue for each entry line that reader gives
// (FILES.BBS in text mode) whose file lookup finds and the ExcludeFile masks
// leave in, up to kMaxCatalogue. Stops early when the lookup meets a file
// that it cannot examine. An observer, when given, is told what became of
// every line (see CatalogueObserver); the catalogue is the same either way.
// Returns true when the catalogue filled up before the text ended.
bool CatalogueFilesBbs(LineReader& reader, const Settings& settings,
                       const DescLineFormatter& formatter, FileLookup& lookup, Catalogue& catalogue,
                       CatalogueObserver* observer = nullptr);
// The same on the whole text of a FILES.BBS in text mode.
bool CatalogueFilesBbs(std::string_view files_bbs, const Settings& settings,
                       const DescLineFormatter& formatter, FileLookup& lookup, Catalogue& catalogue,
                       CatalogueObserver* observer = nullptr);

// Reads FILES.BBS from files_bbs, a piece at a time, and catalogues it,
// telling observer (when given) what became of every line.
CatalogueOutcome BuildCatalogue(InputFile& files_bbs, const std::vector<std::string>& directories,
                                const Settings& settings, Platform& platform, Catalogue& catalogue,
                                CatalogueObserver* observer = nullptr);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_CATALOGUE_BUILDER_H_
