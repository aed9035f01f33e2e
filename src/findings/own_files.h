// The files of the run itself and of tabulon-mend that may sit in an area
// directory, which no FILES.BBS lists and none need list.
#ifndef TABULON_FINDINGS_OWN_FILES_H_
#define TABULON_FINDINGS_OWN_FILES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tabulon {

// The files of the run itself and of tabulon-mend that may sit in an area
// directory and are never files that FILES.BBS forgot: FILES.BBS (with
// files_bbs_identity, as the run opened it), the three files of the set and
// its lock file, FILES.BBS.bak, and the temporary files of the set and of
// the mend that a killed run leaves. Known by what they are, not by how a
// path spells them: "\" or "/", "..", any letter case where the system
// ignores it.
class OwnFiles {
 public:
  OwnFiles(Platform& platform, const std::string& files_bbs, const FileIdentity& files_bbs_identity,
           const std::string& output_base);

  // Whether the file that stat describes, named name in directory, is one
  // of them.
  bool Holds(const std::string& directory, std::string_view name, const FileStat& stat) const;

 private:
  // A directory and the names of the files whose temporary files it may
  // hold there.
  struct Place {
    std::optional<FileIdentity> identity;  // nullopt when the system does not tell it
    std::string lexical;                   // its path, as LexicalPath gives it
    std::vector<std::string> targets;
    bool mend = false;  // targets[0] is FILES.BBS, whose mend files it may hold
  };
  bool IsIn(const Place& place, const std::string& directory) const;

  Platform& platform_;
  std::vector<FileIdentity> identities_;
  std::vector<Place> places_;
};

// A path with its empty and "." parts dropped, so that two spellings of one
// path compare equal: "./a//b" gives "a/b"; "" and "." give ".".
std::string LexicalPath(std::string_view path);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_OWN_FILES_H_
