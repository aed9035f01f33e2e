// The audit of what an area holds on disk: its directories as the run
// searches them, the files in them that FILES.BBS never lists, and the
// output directory that the set goes to.
#ifndef TABULON_AUDIT_DISK_AUDIT_H_
#define TABULON_AUDIT_DISK_AUDIT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "audit/files_bbs_audit.h"
#include "audit/finding.h"
#include "catalogue/file_lookup.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

struct DirectoriesReport {
  std::vector<Finding> findings;
  // Files on disk that no line lists, apart from those below.
  std::size_t unlisted = 0;
  // Files on disk that no line lists and the ExcludeFile masks leave out.
  std::size_t excluded = 0;
};

// Each directory that does not exist or holds no listed file, and the files
// of each that no line of FILES.BBS lists, except FILES.BBS itself, the
// run's own output and lock files, subdirectories and files that the
// ExcludeFile masks leave out (counted apart). REQUIRES: files has seen the
// whole FILES.BBS and asked lookup about the names.
DirectoriesReport AuditDirectories(const std::vector<std::string>& directories,
                                   const std::string& files_bbs, const std::string& output_base,
                                   const Settings& settings, const FilesBbsAudit& files,
                                   FileLookup& lookup, Platform& platform);

// An output directory that does not exist or cannot take new files, and an
// output file that is a directory.
std::vector<Finding> AuditOutput(const std::string& output_base, Platform& platform);

// A path with its empty and "." parts dropped, so that two spellings of one
// path compare equal: "./a//b" gives "a/b"; "" and "." give ".".
std::string LexicalPath(std::string_view path);

}  // namespace tabulon

#endif  // TABULON_AUDIT_DISK_AUDIT_H_
