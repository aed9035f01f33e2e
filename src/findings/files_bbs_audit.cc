/*
 * Follows the run through FILES.BBS and tells what it leaves out, cuts, shows twice or reads
 * otherwise than meant. OnLine takes the lines in file order, closes the entry and the physical
 * line that a new one ends, and passes it by its outcome to CheckEntry, CheckListing or the
 * dialect groups. These share the names, masks and takers seen so far, and mark by position the
 * disk entries that lines account for. Finish has to come after the last line: it closes what is
 * still open and adds the findings and group texts that need totals.
 */
#include "findings/files_bbs_audit.h"

#include <algorithm>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/name_fold.h"
#include "catalogue/wildcard_set.h"
#include "findings/heading.h"
#include "findings/report_text.h"
#include "format/colour.h"
#include "format/constants.h"

namespace tabulon {
namespace {

using Outcome = FilesBbsLine::Outcome;

// The most bytes of a text that a finding quotes.
constexpr std::size_t kShownBytes = 40;
// The most names a finding lists.
constexpr std::size_t kShownNames = 5;
// The widest description text that a finished line holds whole: its
// 255 bytes less the colour escape of a line of one colour.
constexpr std::size_t kWidestText = kMaxDescLineBytes - 3;

// The first word of a line: up to its first blank or tab.
std::string_view FirstWord(std::string_view line) {
  return line.substr(0, line.find_first_of(" \t"));
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

// A text as a finding quotes it, cut after kShownBytes.
std::string Shown(std::string_view text) {
  if (text.size() <= kShownBytes) return QuoteBytes(text);
  return QuoteBytes(text.substr(0, kShownBytes)) + "...";
}

// The bytes of a working text that a line of width needs: all but its
// trailing blanks.
std::size_t Needed(std::string_view text) {
  // A text of blanks only needs 0 bytes, so no cut of it is ever a loss.
  std::size_t end = text.find_last_not_of(' ');
  return end == text.npos ? 0 : end + 1;
}

// Rule numbers are indexes into used; one past its end is ignored and does not make the vector
// grow.
void MarkUsed(std::vector<bool>& used, const std::vector<std::uint32_t>& rules) {
  for (std::uint32_t rule : rules) {
    if (rule < used.size()) used[rule] = true;
  }
}

}  // namespace

// Joins the use that another audit saw: a rule is used if either used it, and the text counts add
// up. The vectors of this object keep their size, and flags beyond the shorter of the two are left
// alone.
void RulesUsed::Add(const RulesUsed& other) {
  auto add = [](std::vector<bool>& to, const std::vector<bool>& from) {
    for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) {
      if (from[i]) to[i] = true;
    }
  };
  add(skips, other.skips);
  add(replaces, other.replaces);
  add(highlights, other.highlights);
  texts += other.texts;
}

FilesBbsAudit::FilesBbsAudit(std::string path, const Settings& settings,
                             const std::vector<std::string>& directories, FileLookup& lookup,
                             Platform& platform, const OwnFiles& own, FindingSink& sink,
                             bool keep_listed)
    : path_(std::move(path)),
      settings_(settings),
      directories_(directories),
      lookup_(lookup),
      platform_(platform),
      own_(own),
      sink_(sink),
      exclusions_(settings.ExcludeFile),
      keep_listed_(keep_listed),
      used_(settings),
      dialects_(settings.LongDescSequence) {
  // A word alone on a line names no missing file in an area whose files all
  // have extensions.
  lookup_.ForEachEntry([this](const DiskEntry& entry) {
    // The tests run from cheap to dear: once one file without a dot is found, or when a name has a
    // dot, IsFile and its StatFile are not called. A directory without a dot proves nothing about
    // the files.
    if (names_have_extensions_ && entry.cp866.find('.') == std::string_view::npos &&
        IsFile(entry)) {
      names_have_extensions_ = false;
    }
  });
}

void FilesBbsAudit::Add(FindingClass id, std::size_t line, std::string text) {
  sink_.Add(Finding{id, path_, line, std::move(text)});
}

// Asks the platform at most once per entry and keeps the answer in kinds_ by position: 0 is not
// asked yet, 1 a file, 2 a directory or a name that could not be examined. Links are followed.
bool FilesBbsAudit::IsFile(const DiskEntry& entry) {
  if (entry.position >= kinds_.size()) kinds_.resize(entry.position + 1, 0);
  std::uint8_t& kind = kinds_[entry.position];
  if (kind == 0) {
    FileStat stat = platform_.StatFile(lookup_.PathOf(entry), Links::kFollow);
    kind = stat.status == FileStat::Status::kOk && stat.kind != EntryKind::kDirectory ? 1 : 2;
  }
  return kind == 1;
}

void FilesBbsAudit::OnLine(const FilesBbsLine& line) {
  // The catalogue is full from here on. The entry and the line still open are closed first, and as
  // that clears entry_line_ and pieces_, the same calls do nothing on later unread lines. These
  // lines get no findings of their own; Finish tells their number and where they began.
  if (line.outcome == Outcome::kNotRead) {
    EndEntry();
    EndPhysicalLine();
    if (first_unread_line_ == 0) first_unread_line_ = line.number;
    // The name is cut as the lookup would cut it, so that comments are told from listings by the
    // same bytes as elsewhere.
    std::string_view name = FirstWord(line.text).substr(0, kNameWidth);
    if (!IsCommentWord(name)) ++unread_listings_;
    return;
  }
  // A long physical line arrives as several pieces with the same number, so only a changed number
  // ends it. EndPhysicalLine has to run before lines_read moves on, because it reports under that
  // number.
  if (line.number != counts_.lines_read) {
    EndPhysicalLine();
    counts_.lines_read = line.number;
    // What the lines before tell is told, but for an entry whose
    // description goes on (its MaxDescLines finding).
    sink_.Settled(entry_line_ != 0 ? entry_line_ : line.number);
  }
  ++pieces_;
  utf8_.Add(line.text);

  switch (line.outcome) {
    case Outcome::kEntry:
      // CheckEntry overwrites the entry's line, name and text count, so the entry before has to be
      // judged first.
      EndEntry();
      CheckEntry(line);
      chain_ = Chain::kCatalogued;
      break;
    case Outcome::kContinuation:
      // The chain stays as it is: a line that really continues leaves the next one free to
      // continue too. Its text counts towards MaxDescLines only when it is not empty.
      dialects_.Continued();
      CheckDescription(line);
      CheckFormatted(line);
      if (!line.description.empty()) ++entry_texts_;
      break;
    case Outcome::kNoName:
    case Outcome::kNotFound:
    case Outcome::kExcluded:
      EndEntry();
      // Only a line after a listing can be a lost description. After a catalogued entry it is
      // counted for its dialect; after a listing left out it goes without a finding, as its
      // description has no entry to belong to. Either way chain_ stays, so that a run of such
      // lines is taken whole.
      if (chain_ != Chain::kNone && dialects_.LooksContinued(line.text)) {
        // A description in another dialect, or one of a listing left out.
        if (chain_ == Chain::kCatalogued) {
          dialects_.Add(line.number, line.text);
          if (keep_listed_) dialect_lines_.push_back(line.number);
        }
        break;
      }
      chain_ = Chain::kNone;
      // The rest of a long line is told of as such.
      if (line.outcome != Outcome::kNoName && pieces_ == 1 && CheckListing(line)) {
        chain_ = Chain::kLeftOut;
      }
      break;
    case Outcome::kNotRead:
      break;
  }
}

void FilesBbsAudit::EndPhysicalLine() {
  // A physical line that came in three pieces is told of once, as three lines, under the number
  // they share.
  if (pieces_ > 1) {
    Add(FindingClass::kLongLine, counts_.lines_read,
        "the line is longer than 255 bytes; tabulon reads it as " +
            Plural(static_cast<std::int64_t>(pieces_), "line", "lines") +
            " of at most 255 bytes each");
  }
  // Without a piece since the last call there is no line to judge, which makes a second call
  // harmless.
  if (pieces_ > 0) {
    if (std::optional<Utf8Lines::Evidence> evidence = utf8_.EndLine()) {
      Add(FindingClass::kUtf8, counts_.lines_read, evidence->Finding(true));
      ++utf8_lines_;
    }
  }
  pieces_ = 0;
}

// Tells of an entry with more texts than MaxDescLines keeps: 12 texts with MaxDescLines 10 make a
// finding, 10 do not. A setting of 0 or less gives none, and testing that first keeps a negative
// value from the cast to size_t. The 0 put into entry_line_ means that no entry is open.
void FilesBbsAudit::EndEntry() {
  if (entry_line_ != 0 && settings_.MaxDescLines > 0 &&
      entry_texts_ > static_cast<std::size_t>(settings_.MaxDescLines)) {
    std::string most = std::to_string(settings_.MaxDescLines);
    Add(FindingClass::kMaxLines, entry_line_,
        QuoteBytes(entry_name_) + " has " +
            Plural(static_cast<std::int64_t>(entry_texts_), "description line",
                   "description lines") +
            "; MaxDescLines " + most + " keeps at most " + most);
  }
  entry_line_ = 0;
}

void FilesBbsAudit::Mark(std::size_t position) {
  if (position >= listed_entries_.size()) listed_entries_.resize(position + 1);
  listed_entries_[position] = true;
}

// Marks the matches in every directory and not only the file that the run takes, so that a second
// copy of a listed name counts as listed too.
void FilesBbsAudit::MarkListed(std::string_view name) {
  lookup_.ForEachMatch(name, [this](const DiskEntry& entry) { Mark(entry.position); });
}

// The name alone can match several entries, so the directory and the path pick out the one that
// the run took. REQUIRES: line.found is set. The result is empty when no entry agrees with it, and
// the caller then skips CheckShownTwice.
std::optional<std::size_t> FilesBbsAudit::PositionOf(const FilesBbsLine& line) {
  std::optional<std::size_t> position;
  lookup_.ForEachMatch(line.name, [&](const DiskEntry& entry) {
    if (!position && entry.directory == line.found->directory &&
        lookup_.PathOf(entry) == line.found->path) {
      position = entry.position;
    }
  });
  return position;
}

// Looks for a file whose name holds blanks and so cannot stand whole in a line. "New files here"
// is tried as "New files*", but "New  files" only as "New*", since two blanks end the name.
std::optional<std::string> FilesBbsAudit::FileBegunBy(std::string_view text) {
  // The first word, and the second when a single blank parts them.
  std::size_t end = text.find_first_of(" \t");
  // The size test has to come before text[end + 1], which a blank at the very end of the text
  // would put out of range.
  if (end != text.npos && end + 1 < text.size() && text[end] == ' ' && text[end + 1] != ' ' &&
      text[end + 1] != '\t') {
    end = text.find_first_of(" \t", end + 1);
  }
  std::string mask(text.substr(0, end));
  // Words with a path character or a wildcard of their own would turn the search into a different
  // one.
  if (!IsPlainFileName(mask) || HasWildcard(mask)) return std::nullopt;
  mask += '*';
  std::optional<std::string> named;
  for (const MaskMatch& match : MaskMatches(mask)) {
    named = QuoteBytes(match.cp866);
    break;
  }
  return named;
}

// Remembers its answer in owns_ as IsFile does in kinds_: 1 is one of the run's own files, 2 is
// not. A file that cannot be examined counts as not own and can still be told of as left out.
bool FilesBbsAudit::IsOwn(const MaskMatch& match) {
  if (match.position >= owns_.size()) owns_.resize(match.position + 1, 0);
  std::uint8_t& own = owns_[match.position];
  if (own == 0) {
    FileStat stat = platform_.StatFile(match.path, Links::kFollow);
    own = stat.status == FileStat::Status::kOk &&
                  own_.Holds(directories_.at(match.directory), match.stored, stat)
              ? 1
              : 2;
  }
  return own == 1;
}

// Gives the entries that the mask matches in the order of the lookup, without directories and
// names that cannot be examined. ExamineMask depends on that order to find the first file of each
// directory.
std::vector<FilesBbsAudit::MaskMatch> FilesBbsAudit::MaskMatches(std::string_view mask) {
  std::vector<DiskEntry> entries;
  lookup_.ForEachMatch(mask, [&](const DiskEntry& entry) { entries.push_back(entry); });
  std::vector<MaskMatch> files;
  for (const DiskEntry& entry : entries) {
    if (IsFile(entry)) {
      files.push_back(MaskMatch{entry.position, entry.directory, entry.stored, entry.cp866,
                                lookup_.PathOf(entry)});
    }
  }
  return files;
}

// Examines each mask once. A repeated one gets no second wildcard finding but still gives the
// position taken, and the excluded flag kept here is what CheckListing asks for when the same mask
// comes again.
std::optional<std::size_t> FilesBbsAudit::CheckMask(const FilesBbsLine& line) {
  // A mask that folds like one seen before takes what it took then; its
  // line is a duplicate.
  std::string folded = FoldName(line.name);
  if (auto seen = masks_.find(folded); seen != masks_.end()) return seen->second.taken;
  const std::optional<std::size_t> taken_at = ExamineMask(line);
  masks_.emplace(std::move(folded), MaskSeen{taken_at, line.outcome == Outcome::kExcluded});
  return taken_at;
}

// Works out which matches the run looked at and tells of the rest. Say the first directory holds A
// and B and the second C and D, and the line took C: A and C were examined, A being excluded,
// while B and D are left out. If the line was excluded, A and C are both named as excluded and B
// and D are again left out.
std::optional<std::size_t> FilesBbsAudit::ExamineMask(const FilesBbsLine& line) {
  const std::vector<MaskMatch> files = MaskMatches(line.name);
  // The files the run examines: the one it takes, and the first of each
  // directory before, which it found excluded.
  std::vector<bool> examined(files.size(), false);
  std::string taken;
  std::optional<std::size_t> taken_at;
  // One past the last index equals no file's directory, so the first file is always examined.
  std::size_t directory = directories_.size();  // done with
  // The first file of each directory, up to the one taken: the files
  // before it were excluded.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].directory == directory) continue;
    examined[i] = true;
    directory = files[i].directory;
    // A file is the one taken only if the path and the directory both agree. The loop stops there,
    // as the run looked no further.
    if (line.outcome == Outcome::kEntry && files[i].path == line.found->path &&
        files[i].directory == line.found->directory) {
      taken = QuoteBytes(files[i].cp866);
      taken_at = files[i].position;
      break;
    }
  }
  std::vector<std::string> left_out;
  std::vector<std::string> excluded;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (examined[i]) {
      // Files left out are not marked: unless another line lists them, they remain unlisted for
      // the audit of the directories.
      Mark(files[i].position);
      if (line.outcome == Outcome::kExcluded) excluded.push_back(QuoteBytes(files[i].cp866));
    } else if (!exclusions_.MatchesAny(files[i].cp866) && !IsOwn(files[i])) {
      left_out.push_back(QuoteBytes(files[i].cp866));
    }
  }
  // With nothing left out the mask did no harm and gets no finding, but the caller still needs the
  // position.
  if (left_out.empty()) return taken_at;
  // No match agreed with the file that the run found, so its name comes from the line itself.
  if (taken.empty() && line.outcome == Outcome::kEntry) taken = QuoteBytes(line.found->disk_name);
  std::string text = QuoteBytes(line.name) + " matches " +
                     Plural(static_cast<std::int64_t>(files.size()), "file", "files") + "; ";
  if (line.outcome == Outcome::kEntry) {
    text += "tabulon takes only the first it finds, " + taken;
  } else {
    text += "tabulon examines only the first it finds in each directory, " +
            JoinedList(excluded, kShownNames) + ", finds " +
            (excluded.size() == 1 ? "it" : "them") + " excluded and takes none";
  }
  text += ", and leaves out " + JoinedList(left_out, kShownNames) + " unless other lines list " +
          (left_out.size() == 1 ? "it" : "them") + "; list each file on a line of its own";
  Add(FindingClass::kWildcard, line.number, std::move(text));
  return taken_at;
}

// REQUIRES: the outcome is kEntry, so that line.found is set. It opens the entry that EndEntry
// closes later, with the text on its own line as the first one counted.
void FilesBbsAudit::CheckEntry(const FilesBbsLine& line) {
  entry_line_ = line.number;
  entry_name_ = std::string(line.name);
  entry_texts_ = line.description.empty() ? 0 : 1;
  ++counts_.found;
  if (keep_listed_) {
    listed_.push_back(ListedLine{line.number, std::string(line.name), Outcome::kEntry,
                                 std::string(line.found->path)});
  }
  std::optional<std::size_t> position;
  // A mask marks only the files it examined, while a plain name marks each match.
  if (HasWildcard(line.name)) {
    position = CheckMask(line);
  } else {
    MarkListed(line.name);
    position = PositionOf(line);
  }

  std::string_view word = FirstWord(line.text);
  if (word.size() > kNameWidth) {
    std::string text = "the name " + Shown(word) + " is " + std::to_string(word.size()) +
                       " bytes long; tabulon looks up only its first 12, " + QuoteBytes(line.name) +
                       ", and lists the file it finds under that name";
    // The description starts at the 14th byte whatever the name's length.
    if (word.size() > kDescriptionStart && !line.description.empty()) {
      text += "; the description it keeps begins inside the name: " + Shown(line.description);
    }
    Add(FindingClass::kLongName, line.number, std::move(text));
  } else if (line.formatted == nullptr || line.formatted->fate != DescLineTrace::Fate::kSkipped) {
    // The description should start at the 14th byte, after the name padded
    // to 12 and one blank; the run skips 13 bytes whatever they hold. A
    // text that SkipDescLine drops loses nothing.
    std::size_t start = line.text.find_first_not_of(" \t", word.size());
    if (start != line.text.npos && start < kDescriptionStart) {
      bool tab = line.text.substr(word.size(), start - word.size()).find('\t') != line.text.npos;
      Add(FindingClass::kEarlyDescription, line.number,
          "the description starts at byte " + std::to_string(start + 1) + ", before the 14th" +
              (tab ? " (a tab counts as one byte)" : "") + "; tabulon skips 13 bytes and keeps " +
              (line.description.empty() ? std::string("no description") : Shown(line.description)) +
              "; put the description at the 14th byte, padding the name with blanks" +
              MendSuggestion("early-description"));
    }
  }
  CheckDescription(line);
  CheckFormatted(line);
  // CheckDuplicate runs first and also enters the name in names_. A repeated name is told of as a
  // duplicate alone, not as a file shown twice as well.
  if (!CheckDuplicate(line) && position) CheckShownTwice(line, *position);
  CheckCaseTwins(line);
}

// Judges a line that the run left out. Returns false for a comment and true for each line taken as
// a listing, a heading included, so that OnLine knows whether the lines after it can be its
// description.
bool FilesBbsAudit::CheckListing(const FilesBbsLine& given) {
  if (IsCommentWord(given.name)) return false;
  // The lookup finds nothing again for a mask that it found excluded
  // before: the line's file is excluded still.
  FilesBbsLine line = given;
  if (line.outcome == Outcome::kNotFound && HasWildcard(line.name)) {
    auto seen = masks_.find(FoldName(line.name));
    // Changed in the copy only, and before anything is counted: the line then adds to excluded and
    // not to missing, and is not tried as a heading.
    if (seen != masks_.end() && seen->second.excluded) line.outcome = Outcome::kExcluded;
  }
  // A line that reads as a heading but whose words begin a file's name
  // means that file, whose name no line can give whole.
  std::optional<std::string> meant;
  if (line.outcome == Outcome::kNotFound && ReadsAsHeading(line.text, names_have_extensions_)) {
    meant = FileBegunBy(line.text);
    // A heading returns here, so it is neither counted as missing nor kept in listed_, nor entered
    // among the names that CheckDuplicate compares.
    if (!meant) {
      ++counts_.headings;
      Add(FindingClass::kHeading, line.number,
          "tabulon reads this line as an entry for a file " + QuoteBytes(line.name) +
              " and leaves it out; nothing is lost if it is a heading");
      return true;
    }
  }
  if (line.outcome == Outcome::kExcluded) {
    ++counts_.excluded;
  } else {
    ++counts_.missing;
  }
  if (keep_listed_) {
    listed_.push_back(ListedLine{line.number, std::string(line.name), line.outcome, {}});
  }
  // A mask that was not found has no files to mark, so it takes neither branch. A plain name marks
  // its matches even when excluded, since the line does list them.
  if (HasWildcard(line.name) && line.outcome == Outcome::kExcluded) {
    CheckMask(line);
  } else if (!HasWildcard(line.name)) {
    MarkListed(line.name);
  }

  std::string_view word = FirstWord(line.text);
  if (!IsPlainFileName(line.name)) {
    // "." and ".." are taken for comments above, so a path character it is.
    Add(FindingClass::kPathName, line.number,
        "the name " + Shown(word) +
            " holds a path character; tabulon never looks it up and leaves the line out");
    // The findings below speak of a lookup, which such a name does not get.
    return true;
  }
  if (word.size() > kNameWidth) {
    Add(FindingClass::kLongName, line.number,
        "the name " + Shown(word) + " is " + std::to_string(word.size()) +
            " bytes long; tabulon looks up only its first 12, " + QuoteBytes(line.name) +
            (line.outcome == Outcome::kExcluded ? ", which is excluded"
                                                : ", which no directory holds"));
  } else if (line.outcome == Outcome::kNotFound) {
    Add(FindingClass::kMissing, line.number,
        QuoteBytes(line.name) + " is in no directory of the area; tabulon leaves the line out" +
            (meant ? ", though a file's name begins with its words: " + *meant : "") +
            MendSuggestion("missing"));
  }
  CheckDuplicate(line);
  return true;
}

void FilesBbsAudit::CheckDescription(const FilesBbsLine& line) {
  for (std::size_t at = 0; at < line.description.size(); ++at) {
    // Only the first escape of a line is told of; each one found covers three bytes.
    if (!IsColourCode(line.description, at)) continue;
    Add(FindingClass::kEscape, line.number,
        "the description holds " + QuoteBytes(line.description.substr(at, 3)) +
            ", which the viewer takes for a colour escape and does not show");
    return;
  }
}

// Records which rules the line used and whether DescLineLen cut it. The rules are marked before
// the fate is looked at, because a line that was skipped or capped has used its rules all the
// same.
void FilesBbsAudit::CheckFormatted(const FilesBbsLine& line) {
  if (line.formatted == nullptr) return;
  const DescLineTrace& trace = *line.formatted;
  MarkUsed(used_.skips, trace.skips);
  MarkUsed(used_.replaces, trace.replaces);
  MarkUsed(used_.highlights, trace.highlights);
  // A line beyond the cap is not counted as a text, but a skipped one is.
  if (trace.fate != DescLineTrace::Fate::kCapped) ++used_.texts;
  if (trace.fate != DescLineTrace::Fate::kFormatted) return;
  const std::string_view working = trace.working;
  const std::size_t needed = Needed(working);
  // Say 45 bytes are kept of a working text of 60 that ends in 5 blanks: 55 are needed, 10 are
  // lost, and DescLineLen 55 would keep the line. Had only blanks followed the 45th byte, there
  // would be no finding.
  if (needed <= trace.kept) return;  // nothing but blanks is dropped
  ++cut_lines_;
  // Finish builds the group text from the widest of all cuts.
  widest_cut_ = std::max(widest_cut_, needed);
  const std::string width = std::to_string(settings_.DescLineLen);
  std::string text = "DescLineLen " + width + " cuts the description line after " +
                     std::to_string(trace.kept) + " of its " + std::to_string(needed) +
                     " bytes and drops " + Shown(working.substr(trace.kept, needed - trace.kept));
  // Above this limit of 252 bytes a larger DescLineLen no longer helps.
  if (needed <= kWidestText) {
    text += "; DescLineLen " + std::to_string(needed) + " would keep it";
  } else {
    text += "; no DescLineLen keeps it: a line holds " + std::to_string(kWidestText) +
            " bytes of text beside its colour escape";
  }
  text += MendSuggestion("cut");
  Add(FindingClass::kCut, line.number, std::move(text));
}

// Enters the name and tells whether a line before had one that folds alike. The file is listed
// twice only if both lines found it; otherwise the finding stops at the repeated name.
bool FilesBbsAudit::CheckDuplicate(const FilesBbsLine& line) {
  // Names with a path are never looked up, so never the same file.
  if (!IsPlainFileName(line.name)) return false;
  const bool found = line.outcome == Outcome::kEntry;
  std::optional<ListedNames::FirstListing> first =
      names_.Listed(FoldName(line.name), line.number, found);
  if (!first) return false;
  Add(FindingClass::kDuplicate, line.number,
      QuoteBytes(line.name) + " is listed again (first on line " + std::to_string(first->line) +
          ")" + (found && first->found ? "; tabulon lists the file twice" : "") +
          MendSuggestion("duplicate"));
  return true;
}

void FilesBbsAudit::CheckShownTwice(const FilesBbsLine& line, std::size_t position) {
  // try_emplace leaves an earlier taker in place, so a third line for the same file is also
  // referred to the first one.
  auto [taker, added] = takers_.try_emplace(position, Taker{line.number, std::string(line.name)});
  if (added) return;
  Add(FindingClass::kShownTwice, line.number,
      QuoteBytes(line.name) + " takes " + QuoteBytes(line.found->disk_name) + ", which line " +
          std::to_string(taker->second.line) + " (" + QuoteBytes(taker->second.name) +
          ") takes already; tabulon shows the file twice");
}

// Tells of two or more files in one directory that a plain name matches alike. Matches in other
// directories do not count, and a mask is left to ExamineMask because it is meant to match
// several.
void FilesBbsAudit::CheckCaseTwins(const FilesBbsLine& line) {
  if (line.found == nullptr || HasWildcard(line.name)) return;
  const std::size_t directory = line.found->directory;
  std::vector<std::string> twins;
  lookup_.ForEachMatch(line.name, [&](const DiskEntry& entry) {
    if (entry.directory != directory) return;
    if (IsFile(entry)) twins.push_back(QuoteBytes(entry.cp866));
  });
  // The file that the run took is among the matches itself, so a single one is no twin.
  if (twins.size() < 2) return;
  Add(FindingClass::kCaseTwins, line.number,
      ShowDirectory(directories_.at(directory)) + " holds " +
          Plural(static_cast<std::int64_t>(twins.size()), "file", "files") +
          " that this name matches: " + JoinedList(twins, kShownNames) + "; tabulon takes " +
          QuoteBytes(line.found->disk_name));
}

// Call it once, after the last line. The last entry and physical line have no successor to close
// them, so that is done first.
void FilesBbsAudit::Finish() {
  EndEntry();
  EndPhysicalLine();
  // The dialect findings have to wait until now, since the sequence they propose depends on the
  // counts of the whole file.
  for (DialectGroups::Told& told : dialects_.Findings()) {
    Add(FindingClass::kDialect, told.line, std::move(told.text));
  }
  if (unread_listings_ > 0) {
    Add(FindingClass::kOverCap, first_unread_line_,
        "the catalogue is full at " + std::to_string(kMaxCatalogue) +
            " files; tabulon reads no line from this one on and leaves out " +
            Plural(static_cast<std::int64_t>(unread_listings_), "line that names a file",
                   "lines that name a file"));
  }
  // Sums up all the cuts with one width: if the cut lines need 50, 61 and 58 bytes, DescLineLen 61
  // keeps them all. If one needs 300, the text names the limit of 252 instead.
  if (cut_lines_ > 0) {
    std::string text = "description lines are longer than DescLineLen " +
                       std::to_string(settings_.DescLineLen) + " keeps; tabulon drops their ends";
    if (widest_cut_ <= kWidestText) {
      text += "; DescLineLen " + std::to_string(widest_cut_) + " would keep them all";
    } else {
      text += "; DescLineLen " + std::to_string(kWidestText) +
              " keeps the most that a line holds beside its colour escape";
    }
    text += MendSuggestion("cut");
    sink_.SetGroupText(FindingClass::kCut, std::move(text));
  }
  // Some lines are UTF-8 but not all, so the usual group text stays and only gains the suggestion.
  // The class's number serves as the index into FindingClasses(), whose order therefore has to
  // follow the enum.
  if (utf8_lines_ > 0 && !utf8_.AllUtf8()) {
    // The lines of FILES.BBS, unlike those of a control file, tabulon-mend
    // converts.
    sink_.SetGroupText(
        FindingClass::kUtf8,
        std::string(FindingClasses()[static_cast<std::size_t>(FindingClass::kUtf8)].group) +
            MendSuggestion("utf8"));
  }
  // When every line that can tell is UTF-8, the file as a whole was saved so, and advice to
  // convert it replaces the group text.
  if (utf8_.AllUtf8()) {
    sink_.SetGroupText(FindingClass::kUtf8,
                       "lines are UTF-8 and none is code page 866: the file was saved as UTF-8, "
                       "but tabulon reads code page 866; convert the file with iconv -f UTF-8 "
                       "-t CP866" +
                           MendSuggestion("utf8"));
  }
}

}  // namespace tabulon
