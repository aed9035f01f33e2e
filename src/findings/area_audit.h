// The audit of one file area, as a run of tabulon with the same settings
// would meet it: its FILES.BBS read by the run's own catalogue builder, its
// directories and its output directory.
#ifndef TABULON_FINDINGS_AREA_AUDIT_H_
#define TABULON_FINDINGS_AREA_AUDIT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_observer.h"
#include "catalogue/path_names_list.h"
#include "findings/disk_audit.h"
#include "findings/files_bbs_audit.h"
#include "findings/finding.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

struct AreaCounts {
  std::size_t lines_read = 0;         // of FILES.BBS
  std::size_t found = 0;              // listed files that the catalogue holds
  std::size_t missing = 0;            // listed files that no directory holds
  std::size_t excluded = 0;           // listed files that the ExcludeFile masks leave out
  std::size_t headings = 0;           // lines read as entries that are headings, not listings
  std::size_t unlisted = 0;           // files on disk that no line lists, apart from these:
  std::size_t unlisted_excluded = 0;  // such files that the masks leave out

  std::size_t Listed() const { return found + missing + excluded; }
};

struct AreaReport {
  // An input that cannot be read; nothing else is told then.
  std::optional<AuditError> error;
  std::string files_bbs;  // the path of FILES.BBS, as the run opens it
  AreaCounts counts;
  // The FileEntries of the catalogue, which the run writes.
  std::size_t catalogued = 0;
  // The rules of the settings' lists that found their texts in a
  // description the run formatted; empty after an error.
  std::optional<RulesUsed> used;
  // Only from the AuditArea that keeps everything: the findings in the order
  // of the report, and the lines that list a file, in file order.
  std::vector<Finding> findings;
  std::vector<ListedLine> listed;
  // Only from the AuditArea that keeps everything: the [dialect] lines,
  // and the unlisted files (those that [unlisted] counts).
  std::vector<std::size_t> dialect_lines;
  std::vector<UnlistedFile> unlisted_files;
};

// Audits the area that names gives, its findings to sink. REQUIRES: names
// holds a directory and an output base path; settings are the run's,
// derived values computed.
AreaReport AuditArea(const PathNames& names, const Settings& settings, Platform& platform,
                     FindingSink& sink);

// The same, keeping every finding and every listed line in the report;
// every line of FILES.BBS also goes to watcher when given, after the audit
// has seen it.
AreaReport AuditArea(const PathNames& names, const Settings& settings, Platform& platform,
                     CatalogueObserver* watcher = nullptr);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_AREA_AUDIT_H_
