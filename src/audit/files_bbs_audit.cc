/*
 * Turns the lines of FILES.BBS, each with the outcome the reader gave it, into findings about
 * names, descriptions and lines left out. OnLine must get the lines in file order, because much is
 * known only later: an entry is judged when the next one begins, a long line when the line number
 * changes. Between calls the class carries the open entry, the pieces of the current line and the
 * kind of listing that a continuation would belong to. Finish closes what is still open and adds
 * the findings that sum up the whole file. The listed entries are marked by position on the way.
 */
#include "audit/files_bbs_audit.h"

#include <algorithm>

#include "audit/report_text.h"
#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/name_fold.h"
#include "format/colour.h"
#include "format/constants.h"

namespace tabulon {
namespace {

using Outcome = FilesBbsLine::Outcome;

// The most bytes of a text that a finding quotes.
constexpr std::size_t kShownBytes = 40;

// The bytes after a blank or a tab that make a continuation line in another
// dialect.
constexpr std::string_view kDialectMarks = "|+>";

// The first word of a line: up to its first blank or tab.
std::string_view FirstWord(std::string_view line) {
  // A line without a blank or tab is one word; a line that begins with one has an empty first
  // word.
  return line.substr(0, line.find_first_of(" \t"));
}

// Whether a name that no directory holds stands at the start of a comment
// or header line rather than a listing: it begins with ";" or holds no
// letter or digit.
bool IsCommentName(std::string_view name) {
  // Bytes from 0x80 up count as letters, so a name in national letters is a listing, while
  // "------" and ".." are comments.
  if (name.empty() || name.front() == ';') return true;
  return std::none_of(name.begin(), name.end(), [](char byte) {
    auto value = static_cast<unsigned char>(byte);
    return (value >= '0' && value <= '9') || (value >= 'A' && value <= 'Z') ||
           (value >= 'a' && value <= 'z') || value >= 0x80;
  });
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

// A text as a finding quotes it, cut after kShownBytes.
std::string Shown(std::string_view text) {
  if (text.size() <= kShownBytes) return QuoteBytes(text);
  // The dots stand outside the quotes, so they cannot be taken for bytes of the text.
  return QuoteBytes(text.substr(0, kShownBytes)) + "...";
}

// The prefix of a line in another continuation dialect: its blanks and
// tabs and at most one of kDialectMarks after them. Empty when there is
// none or nothing follows it.
std::string_view DialectPrefix(std::string_view line) {
  // "  | more" gives "  |", "  more" gives two blanks and "|more" gives "|". A line that begins
  // with plain text gives an empty prefix, which callers read as no continuation.
  std::size_t end = line.find_first_not_of(" \t");
  if (end == line.npos) return {};
  if (kDialectMarks.find(line[end]) != kDialectMarks.npos) ++end;
  if (end == line.size() || line.find_first_not_of(" \t", end) == line.npos) return {};
  return line.substr(0, end);
}

// "A", "A and B", "A, B and C".
std::string JoinedList(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

void FilesBbsAudit::Add(FindingClass id, std::size_t line, std::string text) {
  findings_.push_back(Finding{id, path_, line, std::move(text)});
}

void FilesBbsAudit::OnLine(const FilesBbsLine& line) {
  // Once the catalogue is full, the entry and line still open are closed here; on later unread
  // lines both calls find nothing to do. Such lines skip the other checks and are only counted if
  // they seem to name a file, the name being cut from the text as for a lookup.
  if (line.outcome == Outcome::kNotRead) {
    EndEntry();
    EndPhysicalLine();
    if (first_unread_line_ == 0) first_unread_line_ = line.number;
    std::string_view name = FirstWord(line.text).substr(0, kNameWidth);
    if (!IsCommentName(name)) ++unread_listings_;
    return;
  }
  // The pieces of a long line share one number, so a changed number means that the line before is
  // complete and its pieces can be judged.
  if (line.number != lines_read_) {
    EndPhysicalLine();
    lines_read_ = line.number;
  }
  ++pieces_;
  utf8_.Add(line.number, line.text);

  switch (line.outcome) {
    case Outcome::kEntry:
      // The entry before has to be closed first, as CheckEntry overwrites its line, name and
      // count.
      EndEntry();
      CheckEntry(line);
      chain_ = Chain::kCatalogued;
      break;
    case Outcome::kContinuation:
      CheckDescription(line);
      // Only texts that are not empty count towards MaxDescLines.
      if (!line.description.empty()) ++entry_texts_;
      break;
    case Outcome::kNoName:
    case Outcome::kNotFound:
    case Outcome::kExcluded:
      EndEntry();
      // chain_ stays as it is here, so a run of such lines belongs to the same listing. Lines
      // after a catalogued entry are counted as a dialect; those after a listing that was left out
      // are passed over, as their description would be lost anyway.
      if (chain_ != Chain::kNone && LooksContinued(line.text)) {
        // A description in another dialect, or one of a listing left out.
        if (chain_ == Chain::kCatalogued) CountDialectLine(line);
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
  if (pieces_ > 1) {
    Add(FindingClass::kLongLine, lines_read_,
        "the line is longer than 255 bytes; tabulon reads it as " +
            Plural(static_cast<std::int64_t>(pieces_), "line", "lines") +
            " of at most 255 bytes each");
  }
  pieces_ = 0;
}

void FilesBbsAudit::EndEntry() {
  // The test for a positive limit comes before the cast, which would turn a negative value into a
  // huge one; zero or less gives no finding. With MaxDescLines 3, a description on the entry line
  // and four continuation texts make 5, which is reported.
  if (entry_line_ != 0 && settings_.MaxDescLines > 0 &&
      entry_texts_ > static_cast<std::size_t>(settings_.MaxDescLines)) {
    std::string most = std::to_string(settings_.MaxDescLines);
    Add(FindingClass::kMaxLines, entry_line_,
        QuoteBytes(entry_name_) + " has " +
            Plural(static_cast<std::int64_t>(entry_texts_), "description line",
                   "description lines") +
            "; MaxDescLines " + most + " keeps at most " + most);
  }
  // Zero means that no entry is open, so a second call without a new entry reports nothing.
  entry_line_ = 0;
}

bool FilesBbsAudit::LooksContinued(std::string_view text) const {
  return text.starts_with(settings_.LongDescSequence) || !DialectPrefix(text).empty();
}

void FilesBbsAudit::CountDialectLine(const FilesBbsLine& line) {
  std::string_view prefix = DialectPrefix(line.text);
  if (prefix.empty()) return;
  bool blanks_only = prefix.find_first_not_of(' ') == prefix.npos;
  // Prefixes of blanks alone share the empty key whatever their length, as indentation often
  // varies; a prefix with a tab or a mark is a group of its own.
  DialectGroup& group = dialects_[blanks_only ? std::string() : std::string(prefix)];
  // The first line sets the fewest, so that the minimum below starts from a real length.
  if (group.lines == 0) {
    group.first_line = line.number;
    group.fewest_blanks = prefix.size();
  }
  ++group.lines;
  group.fewest_blanks = std::min(group.fewest_blanks, prefix.size());
  group.most_blanks = std::max(group.most_blanks, prefix.size());
}

void FilesBbsAudit::MarkListed(std::string_view name) {
  // Marks every entry that the lookup matches, not only the file the reader chose, so a further
  // match in another directory is not reported as unlisted. The vector grows as positions turn up,
  // and the slots between stay false.
  lookup_.ForEachMatch(name, [this](const DiskEntry& entry) {
    if (entry.position >= listed_entries_.size()) listed_entries_.resize(entry.position + 1);
    listed_entries_[entry.position] = true;
  });
}

void FilesBbsAudit::CheckEntry(const FilesBbsLine& line) {
  entry_line_ = line.number;
  entry_name_ = std::string(line.name);
  // The text on the entry's own line is the first of its description lines; continuations add to
  // it.
  entry_texts_ = line.description.empty() ? 0 : 1;
  listed_.push_back(ListedLine{line.number, std::string(line.name), Outcome::kEntry});
  MarkListed(line.name);

  std::string_view word = FirstWord(line.text);
  if (word.size() > kNameWidth) {
    Add(FindingClass::kLongName, line.number,
        "the name " + Shown(word) + " is " + std::to_string(word.size()) +
            " bytes long; tabulon looks up only its first 12, " + QuoteBytes(line.name) +
            ", and lists the file it finds under that name");
  } else {
    // The description should start at the 14th byte, after the name padded
    // to 12 and one blank; the run skips 13 bytes whatever they hold.
    std::size_t start = line.text.find_first_not_of(" \t", word.size());
    // The offset counts from 0 and the message from 1. In "A.TXT  Fine" the description starts at
    // offset 7, told as byte 8; the line has 11 bytes, so skipping 13 leaves no description.
    if (start != line.text.npos && start < kDescriptionStart) {
      bool tab = line.text.substr(word.size(), start - word.size()).find('\t') != line.text.npos;
      Add(FindingClass::kEarlyDescription, line.number,
          "the description starts at byte " + std::to_string(start + 1) + ", before the 14th" +
              (tab ? " (a tab counts as one byte)" : "") + "; tabulon skips 13 bytes and keeps " +
              (line.description.empty() ? std::string("no description") : Shown(line.description)));
    }
  }
  CheckDescription(line);
  CheckDuplicate(line);
  CheckCaseTwins(line);
}

bool FilesBbsAudit::CheckListing(const FilesBbsLine& line) {
  // The result tells OnLine whether the line was a listing at all, and so whether continuation
  // lines after it belong to something left out or to nothing.
  if (IsCommentName(line.name)) return false;
  listed_.push_back(ListedLine{line.number, std::string(line.name), line.outcome});
  MarkListed(line.name);

  std::string_view word = FirstWord(line.text);
  // At most one of these findings is made, the path character first, since such a name is never
  // looked up and its length or absence says nothing more. An excluded name of normal length gets
  // none of them.
  if (!IsPlainFileName(line.name)) {
    // "." and ".." are taken for comments above, so a path character it is.
    Add(FindingClass::kPathName, line.number,
        "the name " + Shown(word) +
            " holds a path character; tabulon never looks it up and leaves the line out");
  } else if (word.size() > kNameWidth) {
    Add(FindingClass::kLongName, line.number,
        "the name " + Shown(word) + " is " + std::to_string(word.size()) +
            " bytes long; tabulon looks up only its first 12, " + QuoteBytes(line.name) +
            (line.outcome == Outcome::kExcluded ? ", which is excluded"
                                                : ", which no directory holds"));
  } else if (line.outcome == Outcome::kNotFound) {
    Add(FindingClass::kMissing, line.number,
        QuoteBytes(line.name) + " is in no directory of the area; tabulon leaves the line out");
  }
  CheckDuplicate(line);
  return true;
}

void FilesBbsAudit::CheckDescription(const FilesBbsLine& line) {
  for (std::size_t at = 0; at < line.description.size(); ++at) {
    if (!IsColourCode(line.description, at)) continue;
    Add(FindingClass::kEscape, line.number,
        "the description holds " + QuoteBytes(line.description.substr(at, 3)) +
            ", which the viewer takes for a colour escape and does not show");
    // One finding for each line is enough, so the search ends at the first colour code.
    return;
  }
}

void FilesBbsAudit::CheckDuplicate(const FilesBbsLine& line) {
  bool found = line.outcome == Outcome::kEntry;
  // try_emplace leaves an earlier listing in place, so a third listing also points to the first
  // line, not to the second. Names are compared folded, and listings left out take part too; the
  // file is said to be listed twice only if both lines found one.
  auto [first, added] =
      first_listings_.try_emplace(FoldName(line.name), FirstListing{line.number, found});
  if (added) return;
  Add(FindingClass::kDuplicate, line.number,
      QuoteBytes(line.name) + " is listed again (first on line " +
          std::to_string(first->second.line) + ")" +
          (found && first->second.found ? "; tabulon lists the file twice" : ""));
}

void FilesBbsAudit::CheckCaseTwins(const FilesBbsLine& line) {
  // A wildcard is meant to match several files, so only a plain name can have twins.
  if (line.found == nullptr || HasWildcard(line.name)) return;
  const std::size_t directory = line.found->directory;
  std::vector<std::string> twins;
  lookup_.ForEachMatch(line.name, [&](const DiskEntry& entry) {
    // Only the directory the file was taken from matters; a match elsewhere is no twin. The chosen
    // file is among the matches itself, hence the limit of two below.
    if (entry.directory != directory) return;
    FileStat stat = platform_.StatFile(lookup_.PathOf(entry), Links::kFollow);
    if (stat.status == FileStat::Status::kOk && stat.kind != EntryKind::kDirectory) {
      twins.push_back(QuoteBytes(entry.cp866));
    }
  });
  if (twins.size() < 2) return;
  Add(FindingClass::kCaseTwins, line.number,
      ShowDirectory(directories_.at(directory)) + " holds " +
          Plural(static_cast<std::int64_t>(twins.size()), "file", "files") +
          " that this name matches: " + JoinedList(twins) + "; tabulon takes " +
          QuoteBytes(line.found->disk_name));
}

std::vector<Finding> FilesBbsAudit::Finish() {
  // No further line will close the last entry and the last physical line, so both are closed here.
  EndEntry();
  EndPhysicalLine();
  const std::string sequence = QuoteBytes(settings_.LongDescSequence);
  for (const auto& [prefix, group] : dialects_) {
    bool one = group.lines == 1;
    std::string begins;
    std::string suggested;
    // For blanks the shortest indentation is suggested, because it is also the start of the longer
    // ones: lines with 2 and 4 blanks are shown as "2 to 4 blanks", and two blanks would fit both.
    if (prefix.empty()) {
      begins = group.fewest_blanks == group.most_blanks
                   ? Plural(static_cast<std::int64_t>(group.most_blanks), "blank", "blanks")
                   : std::to_string(group.fewest_blanks) + " to " +
                         std::to_string(group.most_blanks) + " blanks";
      suggested = QuoteBytes(std::string(group.fewest_blanks, ' '));
    } else {
      begins = QuoteBytes(prefix);
      suggested = begins;
    }
    Add(FindingClass::kDialect, group.first_line,
        Plural(static_cast<std::int64_t>(group.lines), "line", "lines") + " after a description " +
            (one ? "begins" : "begin") + " with " + begins + ", not with LongDescSequence " +
            sequence + "; tabulon reads " +
            (one ? "it as an ordinary line and drops it"
                 : "them as ordinary lines and drops them") +
            "; LongDescSequence " + suggested + " would read " +
            (one ? "it as a continuation line" : "them as continuation lines"));
  }
  // Unread lines that hold only comments do not matter, so the cap is reported only if a listing
  // was lost, though at the first unread line of any kind.
  if (unread_listings_ > 0) {
    Add(FindingClass::kOverCap, first_unread_line_,
        "the catalogue is full at " + std::to_string(kMaxCatalogue) +
            " files; tabulon reads no line from this one on and leaves out " +
            Plural(static_cast<std::int64_t>(unread_listings_), "line that names a file",
                   "lines that name a file"));
  }
  if (std::optional<Utf8Sniffer::Evidence> evidence = utf8_.Finish()) {
    Add(FindingClass::kUtf8, evidence->line, evidence->Finding());
  }
  // Entries, long lines and groups are reported later than the lines they point to, so the
  // findings need sorting. They are moved out, which makes Finish a call for once only.
  return InLineOrder(std::move(findings_));
}

}  // namespace tabulon
