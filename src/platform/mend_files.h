// The files that tabulon-mend leaves beside a FILES.BBS it rewrites, named
// in one place for the mend and for the audit, which never counts them as
// files the list forgot: the earlier text kept as FILES.BBS.bak, and, while
// the mend writes, the temporary files that CreateTemporary makes for
// FILES.BBS and for that backup (FILES.BBS.tmp-XXXXXX,
// FILES.BBS.bak.tmp-XXXXXX), which a killed mend may leave.
#ifndef TABULON_PLATFORM_MEND_FILES_H_
#define TABULON_PLATFORM_MEND_FILES_H_

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

// What the mend adds to the path or name of FILES.BBS for its backup.
inline constexpr std::string_view kMendBackupSuffix = ".bak";

// The path of the backup of the FILES.BBS at files_bbs.
inline std::string MendBackupPath(std::string_view files_bbs) {
  std::string path(files_bbs);
  path += kMendBackupSuffix;
  return path;
}

// Whether name (a name without its directory) is one of the mend's files of
// the FILES.BBS named files_bbs_name in the same directory: its backup, or
// a temporary file of it or of its backup. Bytes compare exactly.
inline bool IsMendFileName(std::string_view name, std::string_view files_bbs_name) {
  const std::string backup = MendBackupPath(files_bbs_name);
  return name == backup || IsTemporaryName(name, files_bbs_name) || IsTemporaryName(name, backup);
}

}  // namespace tabulon

#endif  // TABULON_PLATFORM_MEND_FILES_H_
