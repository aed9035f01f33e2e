// The mend of one area's FILES.BBS: the area read exactly as tabulon-audit
// reads it, with the audit's own findings, and the lines those findings
// name rewritten so that a run of tabulon loses nothing there. Every line
// it does not mend stays byte for byte, with its line end, and so does what
// follows a byte 0x1A. The mend is read again and mended again until it
// changes nothing more, so that one mend of a mended list changes nothing.
#ifndef TABULON_MENDING_AREA_MEND_H_
#define TABULON_MENDING_AREA_MEND_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/path_names_list.h"
#include "findings/disk_audit.h"
#include "findings/finding.h"
#include "mending/mend_class.h"
#include "mending/raw_lines.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// A place that a class would mend and the mend cannot.
struct Unmended {
  MendClass id = MendClass::kEarlyDescription;
  // The line of FILES.BBS as it was read; when the line is one the mend
  // made, its line in the mended text, and in_mended is set.
  std::size_t line = 0;
  bool in_mended = false;
  std::string text;
};

struct AreaMend {
  // FILES.BBS cannot be read, or the area cannot be audited; nothing else
  // is set then.
  std::optional<AuditError> error;
  std::string files_bbs;  // its path, as the run opens it
  std::string read;       // its bytes, as they were read
  RawText original;       // those bytes in lines
  RawText mended;         // the mended text in lines
  // For each line of mended: the index in original of the line it is,
  // unchanged; nullopt for a line that the mend made.
  std::vector<std::optional<std::size_t>> origin;
  // For each line of original and of mended: the classes whose mends
  // removed or changed it, and that made it.
  std::vector<MendClassSet> original_reasons;
  std::vector<MendClassSet> mended_reasons;
  // For each line of original and of mended: the place of the mend that
  // removed, changed or made it, numbered from 1 in the order of the
  // lines; 0 for a line kept as it was. A place is one line mended, or
  // an entry removed with its continuation lines.
  std::vector<std::size_t> original_places;
  std::vector<std::size_t> mended_places;
  std::vector<Unmended> unmended;
  // The files of the area that no line of what was read lists, as the
  // audit finds them ([unlisted]).
  std::vector<UnlistedFile> unlisted;

  // Whether the mended text differs from what was read.
  bool Changed() const;
  // The mended bytes.
  std::string MendedBytes() const { return JoinRawLines(mended); }
};

// Mends the FILES.BBS of the area that names gives, for the classes asked
// for, on platform, writing nothing. REQUIRES: names holds a directory and
// an output base path; settings are the run's, derived values computed.
AreaMend MendArea(const PathNames& names, const Settings& settings, Platform& platform,
                  MendClassSet classes);

// Mends bytes as the FILES.BBS at files_bbs of that area: the text that
// MendArea reads, given. For a caller that holds the bytes already.
AreaMend MendText(const PathNames& names, const Settings& settings, Platform& platform,
                  MendClassSet classes, std::string files_bbs, std::string bytes);

}  // namespace tabulon

#endif  // TABULON_MENDING_AREA_MEND_H_
