// The audit of FILES.BBS, line by line as the catalogue builder reads it:
// listed files that no directory holds, names that are cut or never looked
// up, descriptions that lose their first bytes, continuation lines of
// another dialect, a file saved as UTF-8, texts the viewer reads as colours,
// names listed twice or matching two files, descriptions longer than
// MaxDescLines, lines read in pieces, and entries past the catalogue's cap.
#ifndef TABULON_AUDIT_FILES_BBS_AUDIT_H_
#define TABULON_AUDIT_FILES_BBS_AUDIT_H_

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "audit/finding.h"
#include "audit/utf8_sniffer.h"
#include "catalogue/catalogue_observer.h"
#include "catalogue/file_lookup.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// A line of FILES.BBS that lists a file, and what the run made of it.
struct ListedLine {
  std::size_t line = 0;
  std::string name;  // as looked up: at most 12 bytes
  FilesBbsLine::Outcome outcome = FilesBbsLine::Outcome::kNotFound;  // kEntry, kNotFound, kExcluded
};

class FilesBbsAudit final : public CatalogueObserver {
 public:
  // lookup lists the same directories as the run: the audit asks it which
  // files each name matches. REQUIRES: settings, directories and lookup
  // outlive this.
  FilesBbsAudit(std::string path, const Settings& settings,
                const std::vector<std::string>& directories, FileLookup& lookup, Platform& platform)
      : path_(std::move(path)),
        settings_(settings),
        directories_(directories),
        lookup_(lookup),
        platform_(platform) {}

  void OnLine(const FilesBbsLine& line) override;

  // Once the builder is done: the findings in line order.
  std::vector<Finding> Finish();

  // Every line that lists a file, in file order; comment and header lines
  // and continuation lines of another dialect are not among them.
  const std::vector<ListedLine>& Listed() const { return listed_; }
  // Whether some listed name matches the entry at that position of lookup.
  bool IsListed(std::size_t position) const {
    return position < listed_entries_.size() && listed_entries_[position];
  }
  // The lines of FILES.BBS that the run reads.
  std::size_t LinesRead() const { return lines_read_; }

 private:
  void Add(FindingClass id, std::size_t line, std::string text);
  void CheckEntry(const FilesBbsLine& line);
  // Returns false for a comment or header line, which lists no file.
  bool CheckListing(const FilesBbsLine& line);
  void CheckDescription(const FilesBbsLine& line);
  void CheckCaseTwins(const FilesBbsLine& line);
  void CheckDuplicate(const FilesBbsLine& line);
  void MarkListed(std::string_view name);
  void EndEntry();
  void EndPhysicalLine();
  // Whether line, which is no continuation line of the run, looks like one:
  // it begins with LongDescSequence or with the prefix of another dialect.
  bool LooksContinued(std::string_view text) const;
  void CountDialectLine(const FilesBbsLine& line);

  std::string path_;
  const Settings& settings_;
  const std::vector<std::string>& directories_;
  FileLookup& lookup_;
  Platform& platform_;
  std::vector<Finding> findings_;
  std::vector<ListedLine> listed_;
  std::vector<bool> listed_entries_;  // by the position of a lookup entry

  std::size_t lines_read_ = 0;
  std::size_t pieces_ = 0;  // of line lines_read_
  Utf8Sniffer utf8_;

  // The entry whose description is being gathered.
  std::size_t entry_line_ = 0;  // 0 when none
  std::string entry_name_;
  std::size_t entry_texts_ = 0;
  // What the lines since the last listing continue: the description of a
  // FileEntry, or that of a listing the run does not catalogue; lines that
  // look continued keep it.
  enum class Chain { kNone, kCatalogued, kLeftOut };
  Chain chain_ = Chain::kNone;

  // Continuation lines of another dialect, by their prefix; a prefix of
  // blanks only is one group, "" here.
  struct DialectGroup {
    std::size_t first_line = 0;
    std::size_t lines = 0;
    std::size_t fewest_blanks = 0;
    std::size_t most_blanks = 0;
  };
  std::map<std::string, DialectGroup> dialects_;

  // The first line of each name listed, folded, and whether it was found.
  struct FirstListing {
    std::size_t line;
    bool found;
  };
  std::unordered_map<std::string, FirstListing> first_listings_;

  // Lines after the catalogue filled up.
  std::size_t first_unread_line_ = 0;
  std::size_t unread_listings_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_AUDIT_FILES_BBS_AUDIT_H_
