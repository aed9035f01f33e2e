// The audit of what an area holds on disk: its directories as the run
// searches them, the files in them that FILES.BBS never lists, and the
// output directory that the set goes to.
#ifndef TABULON_FINDINGS_DISK_AUDIT_H_
#define TABULON_FINDINGS_DISK_AUDIT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/file_lookup.h"
#include "findings/files_bbs_audit.h"
#include "findings/finding.h"
#include "findings/own_files.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// A file on disk that no line lists and the masks do not leave out.
struct UnlistedFile {
  std::size_t directory = 0;  // its index in the directory list
  std::string stored;         // the bytes the file system holds
  std::string cp866;          // its code page 866 form (stored itself unless UTF-8)
  std::string path;           // as the run opens it
};

struct DirectoriesReport {
  // Files on disk that no line lists, apart from those below.
  std::size_t unlisted = 0;
  // Files on disk that no line lists and the ExcludeFile masks leave out.
  std::size_t excluded = 0;
  // Only when asked for: the unlisted files, in the order of the listing.
  std::vector<UnlistedFile> files;
};

// Each directory that does not exist or holds no listed file, and the files
// of each that no line of FILES.BBS lists, except the run's own (OwnFiles),
// subdirectories and files that the ExcludeFile masks leave out (counted
// apart); the findings to sink, and with keep_files each unlisted file.
// REQUIRES: files has seen the whole FILES.BBS and asked lookup about the
// names.
DirectoriesReport AuditDirectories(const std::vector<std::string>& directories,
                                   const std::string& files_bbs, const OwnFiles& own,
                                   const Settings& settings, const FilesBbsAudit& files,
                                   FileLookup& lookup, Platform& platform, FindingSink& sink,
                                   bool keep_files = false);

// An output directory that does not exist or cannot take new files, and an
// output file that is a directory; the findings to sink.
void AuditOutput(const std::string& output_base, Platform& platform, FindingSink& sink);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_DISK_AUDIT_H_
