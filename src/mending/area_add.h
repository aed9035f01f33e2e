// The entries that tabulon-mend --add adds to FILES.BBS: one for each file
// of the area that no line lists (as the audit finds them), its name in
// code page 866 padded to the description column, its description the
// archive's FILE_ID.DIZ made fit for FILES.BBS, its further lines
// continuation lines; every file it cannot add told with the reason.
#ifndef TABULON_MENDING_AREA_ADD_H_
#define TABULON_MENDING_AREA_ADD_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "diz/code_page.h"
#include "findings/disk_audit.h"
#include "mending/area_mend.h"
#include "model/settings.h"

namespace tabulon {

// What the archive at a path gives as its description file.
struct DizOutcome {
  bool found = false;
  std::string member;  // found: the member's name ("FILE_ID.DIZ")
  std::string bytes;   // found: its raw bytes
  std::string reason;  // not found: why, for the report ("not an archive")
};

// Reads the description file of the archive at a path.
class DizSource {
 public:
  virtual ~DizSource() = default;
  virtual DizOutcome Read(const std::string& path) = 0;
};

struct AddOptions {
  // The code page of every description file; nullopt: found per file.
  std::optional<DizCodePage> charset;
  // The description (code page 866) of a file whose archive gives none;
  // nullopt: such a file is not added.
  std::optional<std::string> no_desc;
};

// A file told on its own line: not added, or added with a remark.
struct AddNote {
  std::string path;
  std::string text;  // "not added: ...", "added without a description: ..."
};

struct AddPlan {
  std::vector<std::string> lines;  // the new lines, in name order
  std::size_t entries = 0;         // the files added
  std::vector<AddNote> notes;      // in name order
};

// The entries for files, as settings lay out a description. Never fails.
AddPlan PlanEntries(const std::vector<UnlistedFile>& files, const Settings& settings,
                    DizSource& source, const AddOptions& options);

// Appends lines after the last line of the mended text (before a final
// 0x1A) as one place of class add; a last line without a line end gets
// one.
void AppendEntries(AreaMend& mend, const std::vector<std::string>& lines);

// The text at path, holding bytes, as a mend that changes nothing: the
// file --add-to names, for AppendEntries.
AreaMend UnchangedText(std::string path, std::string bytes);

}  // namespace tabulon

#endif  // TABULON_MENDING_AREA_ADD_H_
