// The audit of FILES.BBS, line by line as the catalogue builder reads it:
// listed files that no directory holds, headings read as entries, names that
// are cut or never looked up, masks that take one file of several, files
// that two lines take, descriptions that lose their first bytes or their
// ends, continuation lines of another dialect, lines in UTF-8, texts the
// viewer reads as colours, names listed twice or matching two files,
// descriptions longer than MaxDescLines, lines read in pieces, and entries
// past the catalogue's cap.
#ifndef TABULON_FINDINGS_FILES_BBS_AUDIT_H_
#define TABULON_FINDINGS_FILES_BBS_AUDIT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue_observer.h"
#include "catalogue/file_lookup.h"
#include "catalogue/wildcard_set.h"
#include "findings/dialect_groups.h"
#include "findings/finding.h"
#include "findings/listed_names.h"
#include "findings/own_files.h"
#include "findings/utf8_lines.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// A line of FILES.BBS that lists a file, and what the run made of it.
struct ListedLine {
  std::size_t line = 0;
  std::string name;  // as looked up: at most 12 bytes
  FilesBbsLine::Outcome outcome = FilesBbsLine::Outcome::kNotFound;  // kEntry, kNotFound, kExcluded
  std::string taken;  // kEntry: the path of the file the run takes
};

// Which rules of the lists found their texts in the descriptions that the
// run formatted, by their place in their lists.
struct RulesUsed {
  std::vector<bool> skips;       // SkipDescLine
  std::vector<bool> replaces;    // Replace
  std::vector<bool> highlights;  // Highlight
  // The description texts that the formatter looked at (not those past
  // MaxDescLines): without one, no rule could find anything.
  std::size_t texts = 0;

  explicit RulesUsed(const Settings& settings)
      : skips(settings.SkipDescLine.size()),
        replaces(settings.Replace.size()),
        highlights(settings.Highlight.size()) {}
  // Adds what other found. REQUIRES: both of the same settings.
  void Add(const RulesUsed& other);
};

// What the audit counted of FILES.BBS.
struct FilesBbsCounts {
  std::size_t lines_read = 0;  // the lines the run reads
  std::size_t found = 0;       // listing lines whose file the catalogue holds
  std::size_t missing = 0;     // listing lines whose file no directory holds
  std::size_t excluded = 0;    // listing lines whose file the ExcludeFile masks leave out
  std::size_t headings = 0;    // lines read as entries that are headings
};

class FilesBbsAudit final : public CatalogueObserver {
 public:
  // lookup lists the same directories as the run: the audit asks it which
  // files each name matches; own tells the files that a mask may match and
  // no line need list. The findings go to sink; with keep_listed, the lines
  // that list a file are kept for Listed. REQUIRES: settings, directories,
  // lookup, own and sink outlive this.
  FilesBbsAudit(std::string path, const Settings& settings,
                const std::vector<std::string>& directories, FileLookup& lookup, Platform& platform,
                const OwnFiles& own, FindingSink& sink, bool keep_listed = false);

  void OnLine(const FilesBbsLine& line) override;

  // Once the builder is done: the findings told only at the end.
  void Finish();

  // With keep_listed, every line that lists a file, in file order; comment
  // and header lines, headings and continuation lines of another dialect
  // are not among them. Empty otherwise.
  const std::vector<ListedLine>& Listed() const { return listed_; }
  // With keep_listed, the lines after a catalogued description that look
  // like its continuation lines and that the run reads as lines of their
  // own (the [dialect] lines), in file order. Empty otherwise.
  const std::vector<std::size_t>& DialectLines() const { return dialect_lines_; }
  // Whether some line lists the entry at that position of lookup: a name
  // that matches it, or a mask that takes it (or examines it and finds it
  // excluded).
  bool IsListed(std::size_t position) const {
    return position < listed_entries_.size() && listed_entries_[position];
  }
  const FilesBbsCounts& Counts() const { return counts_; }
  const RulesUsed& Used() const { return used_; }

 private:
  // A file that a mask matches, as the lookup lists it.
  struct MaskMatch {
    std::size_t position;
    std::size_t directory;
    std::string_view stored;
    std::string_view cp866;
    std::string path;
  };

  void Add(FindingClass id, std::size_t line, std::string text);
  void CheckEntry(const FilesBbsLine& line);
  // Returns false for a comment or header line, which lists no file.
  bool CheckListing(const FilesBbsLine& line);
  void CheckDescription(const FilesBbsLine& line);
  // What the formatter did with the line's description: cut it, used rules.
  void CheckFormatted(const FilesBbsLine& line);
  void CheckCaseTwins(const FilesBbsLine& line);
  // Returns true when the name was listed before.
  bool CheckDuplicate(const FilesBbsLine& line);
  void CheckShownTwice(const FilesBbsLine& line, std::size_t position);
  // For a mask whose line is kEntry or kExcluded: the files it matches,
  // marked listed as the run takes or examines them; the finding when it
  // leaves some out. Returns the position of the file taken, if any.
  std::optional<std::size_t> CheckMask(const FilesBbsLine& line);
  // CheckMask for a mask not seen before.
  std::optional<std::size_t> ExamineMask(const FilesBbsLine& line);
  std::vector<MaskMatch> MaskMatches(std::string_view mask);
  // Whether a match is one of own_.
  bool IsOwn(const MaskMatch& match);
  // The name of a file of the area that begins with the first words of a
  // line (one, or two parted by a single blank), shown; nullopt when none
  // does.
  std::optional<std::string> FileBegunBy(std::string_view text);
  bool IsFile(const DiskEntry& entry);
  void MarkListed(std::string_view name);
  void Mark(std::size_t position);
  // The position of the file the run found for an entry line; nullopt when
  // the lookup no longer lists it.
  std::optional<std::size_t> PositionOf(const FilesBbsLine& line);
  void EndEntry();
  void EndPhysicalLine();

  std::string path_;
  const Settings& settings_;
  const std::vector<std::string>& directories_;
  FileLookup& lookup_;
  Platform& platform_;
  const OwnFiles& own_;
  FindingSink& sink_;
  const WildcardSet exclusions_;
  const bool keep_listed_;
  std::vector<ListedLine> listed_;
  std::vector<std::size_t> dialect_lines_;
  std::vector<bool> listed_entries_;  // by the position of a lookup entry
  // What each entry is, once asked: 0 not yet, 1 a file, 2 anything else;
  // and whether it is one of own_: 0 not yet, 1 it is, 2 it is not.
  std::vector<std::uint8_t> kinds_;
  std::vector<std::uint8_t> owns_;
  // The masks examined, folded: the position of the file each took, or
  // whether it found its files excluded.
  struct MaskSeen {
    std::optional<std::size_t> taken;
    bool excluded = false;
  };
  std::unordered_map<std::string, MaskSeen> masks_;
  FilesBbsCounts counts_;
  RulesUsed used_;
  // Whether every file of the area's directories has an extension.
  bool names_have_extensions_ = true;

  std::size_t pieces_ = 0;  // of line counts_.lines_read
  Utf8Lines utf8_;
  std::size_t utf8_lines_ = 0;  // lines told of as holding UTF-8

  // The entry whose description is being gathered.
  std::size_t entry_line_ = 0;  // 0 when none
  std::string entry_name_;
  std::size_t entry_texts_ = 0;
  // What the lines since the last listing continue: the description of a
  // FileEntry, or that of a listing the run does not catalogue; lines that
  // look continued keep it.
  enum class Chain { kNone, kCatalogued, kLeftOut };
  Chain chain_ = Chain::kNone;
  DialectGroups dialects_;

  ListedNames names_;
  // The line that first took each file, by its position in the lookup.
  struct Taker {
    std::size_t line;
    std::string name;
  };
  std::unordered_map<std::size_t, Taker> takers_;

  // Description lines that the width cuts, and the most bytes one of them
  // needs.
  std::size_t cut_lines_ = 0;
  std::size_t widest_cut_ = 0;

  // Lines after the catalogue filled up.
  std::size_t first_unread_line_ = 0;
  std::size_t unread_listings_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_FILES_BBS_AUDIT_H_
