/*
 * Rewrites the lines of a FILES.BBS that the audit finds fault with, in memory and without writing
 * to the disk. MendArea reads the file and hands its bytes to MendText, which works in rounds. In
 * a round, AuditArea reads the current text through TextPlatform while LineWatcher records what
 * the run made of the lines; Round then plans one Action per line, and MendText applies them to
 * build the next text. The rounds end when one changes nothing or when kMostRounds is reached.
 * Findings and SeenLine count lines from 1, while the vectors of lines and actions count from 0.
 */
#include "mending/area_mend.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "base/cp866_unicode.h"
#include "catalogue/catalogue_observer.h"
#include "catalogue/files_bbs_path.h"
#include "findings/area_audit.h"
#include "findings/dialect_groups.h"
#include "findings/report_text.h"
#include "findings/utf8_lines.h"
#include "format/constants.h"
#include "platform/forwarding_platform.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

using Outcome = FilesBbsLine::Outcome;

// The most times the mend reads its own text again: each round mends what
// the one before made visible (a description moved to its place, then cut).
constexpr int kMostRounds = 8;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes held in memory, read as a file.
class MemoryInput final : public InputFile {
 public:
  // Holds a view, not a copy: the bytes must outlive the reader.
  explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
  // Hands out what is left, at most a buffer at a time, and 0 at the end: 10 bytes read with a
  // buffer of 4 come as 4, 4, 2 and then 0.
  std::optional<std::size_t> Read(std::span<char> buffer) override {
    const std::size_t count = std::min(buffer.size(), bytes_.size() - at_);
    std::memcpy(buffer.data(), bytes_.data() + at_, count);
    at_ += count;
    return count;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The platform with the file at path holding bytes, whatever the disk
// holds: the audit reads the text the mend holds, the file opened as the
// run opens it for its identity.
class TextPlatform final : public ForwardingPlatform {
 public:
  TextPlatform(Platform& target, std::string path, std::string_view bytes)
      : ForwardingPlatform(target), path_(std::move(path)), bytes_(bytes) {}
  OpenedInput OpenInput(const std::string& path) override {
    // The real file is opened first, so a file that cannot be opened still fails as it would in a
    // run; its contents are swapped only after a successful open.
    OpenedInput input = ForwardingPlatform::OpenInput(path);
    if (path == path_ && input.status == OpenedInput::Status::kOk) {
      input.file = std::make_unique<MemoryInput>(bytes_);
    }
    return input;
  }

 private:
  const std::string path_;
  std::string_view bytes_;
};

// What the run made of one line of FILES.BBS (of its first piece).
struct SeenLine {
  bool seen = false;
  // Also the value for a line that the run never reported, with seen left false.
  Outcome outcome = Outcome::kNoName;
  std::string description;
  bool formatted = false;  // the formatter made a line of description
  std::string working;
  std::size_t kept = 0;
  std::size_t entry = 0;  // kEntry, kContinuation: the line of the entry, from 1
};

class LineWatcher final : public CatalogueObserver {
 public:
  // One slot more than there are lines, so that a line number serves as the index; slot 0 stands
  // for no line.
  explicit LineWatcher(std::size_t lines) : seen_(lines + 1) {}
  void OnLine(const FilesBbsLine& line) override {
    // The first report of a line wins; a later piece of the same line must not overwrite it.
    if (line.number >= seen_.size() || seen_[line.number].seen) return;
    SeenLine& seen = seen_[line.number];
    seen.seen = true;
    seen.outcome = line.outcome;
    seen.description = std::string(line.description);
    if (line.formatted != nullptr && line.formatted->fate == DescLineTrace::Fate::kFormatted) {
      seen.formatted = true;
      seen.working = line.formatted->working;
      seen.kept = line.formatted->kept;
    }
    if (line.outcome == Outcome::kEntry) {
      entry_ = line.number;
      texts_.resize(seen_.size());
    }
    if (line.outcome == Outcome::kEntry || line.outcome == Outcome::kContinuation) {
      seen.entry = entry_;
      if (!line.description.empty() && entry_ < texts_.size()) ++texts_[entry_];
    } else {
      entry_ = 0;
    }
  }
  const SeenLine& At(std::size_t number) const { return seen_.at(number); }
  // The description lines of the entry on that line.
  std::size_t Texts(std::size_t entry) const { return entry < texts_.size() ? texts_[entry] : 0; }

 private:
  std::vector<SeenLine> seen_;
  std::vector<std::size_t> texts_;
  std::size_t entry_ = 0;
};

// The bytes of a working text that a line keeps: all but its trailing
// blanks.
std::size_t Needed(std::string_view text) {
  // Blanks alone are dropped, so a tab at the end counts as text: "abc  " needs 3 bytes, and a
  // text of blanks needs 0.
  const std::size_t end = text.find_last_not_of(' ');
  return end == text.npos ? 0 : end + 1;
}

// A line of the text being mended.
struct Line {
  RawLine raw;
  // The index in the original text while the line is untouched; a line that a mend made has none.
  std::optional<std::size_t> origin;
  // Gathers the classes over the rounds: a line made from a mended line inherits that line's
  // reasons.
  MendClassSet reasons;
  // 0 until a mend touches the line; lines made from it carry the same number on.
  std::size_t place = 0;
};

// What one round does with a line.
struct Action {
  enum class Kind { kKeep, kReplace, kRemove };
  Kind kind = Kind::kKeep;
  // Has a meaning only when kind is not kKeep.
  MendClass id = MendClass::kEarlyDescription;
  std::vector<std::string> texts;  // kReplace: the line's new text, then lines after it
  // kRemove: the index of the line whose removal took this one along.
  std::optional<std::size_t> with;
};

Action Replace(MendClass id, std::vector<std::string> texts) {
  Action action;
  action.kind = Action::Kind::kReplace;
  action.id = id;
  action.texts = std::move(texts);
  return action;
}

Action Remove(MendClass id, std::optional<std::size_t> with) {
  Action action;
  action.kind = Action::Kind::kRemove;
  action.id = id;
  action.with = with;
  return action;
}

// Converts the UTF-8 words of line to code page 866; words that are not
// valid UTF-8 stay as they are. nullopt, with the character in lacking,
// when one has no code page 866 form.
std::optional<std::string> ConvertedWords(std::string_view line, std::string& lacking) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    // Without a further blank the search gives npos, and the minimum turns that into the end of
    // the line.
    const std::size_t end = std::min(line.size(), line.find_first_of(" \t", at));
    const std::string_view word = line.substr(at, end - at);
    bool valid = true;
    bool wide = false;
    for (std::size_t i = 0; i < word.size();) {
      const std::size_t length = Utf8SequenceLength(word.substr(i));
      if (length == 0) {
        valid = false;
        break;
      }
      wide |= length > 1;
      i += length;
    }
    // Each word is judged by itself, so a line may mix words in code page 866 with words in UTF-8:
    // only a valid word with a multibyte character is converted. "abc \xD0\x98" becomes "abc
    // \x88".
    if (valid && wide) {
      std::optional<std::string> converted = Utf8ToCp866(word);
      if (!converted) {
        // Utf8ToCp866 has failed without naming the character, so the word is walked again to find
        // the first one that has no form.
        for (std::size_t i = 0; i < word.size();) {
          const std::size_t length = Utf8SequenceLength(word.substr(i));
          if (!UnicodeToCp866(DecodeUtf8(word.substr(i), length))) {
            lacking = std::string(word.substr(i, length));
            break;
          }
          i += length;
        }
        return std::nullopt;
      }
      out += *converted;
    } else {
      out += word;
    }
    // The blank or tab is copied as it stands, which keeps the columns between words. After the
    // last word there is none, and at moves past the size to end the loop.
    if (end < line.size()) out.push_back(line[end]);
    at = end + 1;
  }
  return out;
}

// Plans one round and changes no line itself. It keeps references to the settings, the watcher and
// the lines, so these must outlive it and stay unchanged until Plan returns.
class Round {
 public:
  Round(const Settings& settings, MendClassSet classes, const AreaReport& report,
        const LineWatcher& watcher, const std::vector<Line>& lines)
      : settings_(settings),
        classes_(classes),
        watcher_(watcher),
        lines_(lines),
        found_(lines.size() + 1),
        dialects_(settings.LongDescSequence) {
    for (const Finding& finding : report.findings) {
      // Findings about other files, or about no single line, have nothing here to rewrite.
      if (finding.path != report.files_bbs || finding.line == 0 || finding.line > lines.size()) {
        continue;
      }
      found_[finding.line].push_back(finding.id);
    }
    for (std::size_t line : report.dialect_lines) {
      if (line <= lines.size()) found_[line].push_back(FindingClass::kDialect);
    }
    // When the whole text is UTF-8, PlanLine converts every line that holds a byte from 0x80 up,
    // even one without a finding of its own.
    Utf8Lines utf8;
    for (const Line& line : lines) {
      utf8.Add(line.raw.text);
      utf8.EndLine();
    }
    whole_utf8_ = utf8.AllUtf8();
  }

  // What to do with each line, and what cannot be mended.
  std::vector<Action> Plan(std::vector<Unmended>& unmended) {
    std::vector<Action> actions(lines_.size());
    for (std::size_t number = 1; number <= lines_.size(); ++number) {
      Action& action = actions[number - 1];
      // An action set already comes from RemoveEntry, which took this line along with an entry
      // above it. Planning it again would bring back a continuation line without its entry.
      if (action.kind != Action::Kind::kKeep) continue;
      // Removal is tested before any rewriting, since mending a line that goes away would be
      // wasted.
      if (Want(MendClass::kMissing, number, FindingClass::kMissing) ||
          Want(MendClass::kDuplicate, number, FindingClass::kDuplicate)) {
        RemoveEntry(number, actions);
        continue;
      }
      PlanLine(number, action, unmended);
    }
    return actions;
  }

 private:
  bool Has(std::size_t number, FindingClass id) const {
    const std::vector<FindingClass>& found = found_[number];
    return std::find(found.begin(), found.end(), id) != found.end();
  }
  bool Want(MendClass mend, std::size_t number, FindingClass id) const {
    return classes_.Has(mend) && Has(number, id);
  }
  const std::string& Text(std::size_t number) const { return lines_[number - 1].raw.text; }

  // Removes the line and the lines after it that continue it, as the
  // audit takes them: continuation lines of the run, and lines that look
  // like them.
  void RemoveEntry(std::size_t number, std::vector<Action>& actions) {
    // A line that is both missing and a duplicate is removed as missing, if that class was asked
    // for.
    const MendClass id = Has(number, FindingClass::kMissing) && classes_.Has(MendClass::kMissing)
                             ? MendClass::kMissing
                             : MendClass::kDuplicate;
    actions[number - 1] = Remove(id, std::nullopt);
    for (std::size_t next = number + 1; next <= lines_.size(); ++next) {
      const SeenLine& seen = watcher_.At(next);
      // A line that the run took as an entry ends the removal even if it looks like a
      // continuation; otherwise an entry that works would be lost.
      const bool continues =
          seen.outcome == Outcome::kContinuation ||
          (seen.outcome != Outcome::kEntry && dialects_.LooksContinued(Text(next)));
      if (!continues) break;
      actions[next - 1] = Remove(id, number - 1);
    }
  }

  void Cannot(std::vector<Unmended>& unmended, MendClass id, std::size_t number, std::string text) {
    const Line& line = lines_[number - 1];
    unmended.push_back(
        Unmended{id, line.origin ? *line.origin + 1 : number, !line.origin, std::move(text)});
  }

  // A mended line of at most a piece, or the reason it cannot be.
  bool Fits(std::string_view text, MendClass id, std::size_t number,
            std::vector<Unmended>& unmended) {
    if (text.size() <= kMaxLinePiece) return true;
    Cannot(unmended, id, number,
           "the mended line would be " + std::to_string(text.size()) +
               " bytes long, more than the 255 that tabulon reads as one line; the line is left "
               "as it was");
    return false;
  }

  // Gives a line at most one mend a round, tried in the order UTF-8, early description, dialect,
  // cut. A successful mend returns at once, because seen and the findings describe the old text;
  // what remains is found by the next audit. A mend that fails or changes nothing lets the later
  // ones try.
  void PlanLine(std::size_t number, Action& action, std::vector<Unmended>& unmended) {
    const std::string& text = Text(number);
    const SeenLine& seen = watcher_.At(number);
    const bool utf8 = classes_.Has(MendClass::kUtf8) &&
                      (Has(number, FindingClass::kUtf8) ||
                       (whole_utf8_ && std::any_of(text.begin(), text.end(), [](char c) {
                          return static_cast<unsigned char>(c) >= 0x80;
                        })));
    const bool early =
        Want(MendClass::kEarlyDescription, number, FindingClass::kEarlyDescription) &&
        seen.outcome == Outcome::kEntry;
    const bool dialect = Want(MendClass::kDialect, number, FindingClass::kDialect);
    // Without a formatted line seen.working is empty, and PlanCut would have nothing to compare.
    const bool cut = Want(MendClass::kCut, number, FindingClass::kCut) && seen.formatted;
    if (!utf8 && !early && !dialect && !cut) return;
    // Tested after the classes, so that a line nobody asked to mend is not reported. One report is
    // made, under the first class that applies.
    if (!ReadAsWritten(text)) {
      const MendClass id = utf8      ? MendClass::kUtf8
                           : early   ? MendClass::kEarlyDescription
                           : dialect ? MendClass::kDialect
                                     : MendClass::kCut;
      Cannot(unmended, id, number,
             "the line holds a CR or NUL byte or is longer than 255 bytes, which tabulon reads "
             "otherwise than its bytes; mend it by hand");
      return;
    }
    if (utf8) {
      std::string_view from = text;
      // A byte order mark is no part of the first line's name.
      if (number == 1 && from.starts_with(kByteOrderMark)) {
        from.remove_prefix(kByteOrderMark.size());
      }
      // A name stays as it is, so that no entry is added, dropped or
      // renamed: only the rest of the line is converted.
      std::string head;
      // With these outcomes the line begins with a file name. For other outcomes head stays empty
      // and the conversion starts at the first byte.
      if (seen.outcome == Outcome::kEntry || seen.outcome == Outcome::kNotFound ||
          seen.outcome == Outcome::kExcluded) {
        head = std::string(from.substr(0, std::min(from.size(), from.find_first_of(" \t"))));
        from.remove_prefix(head.size());
        std::string unused;
        // A name without a code page 866 form gives nullopt, which also differs from head and is
        // reported too. The report does not stop the mend: the rest of the line is still
        // converted.
        if (seen.outcome == Outcome::kEntry && ConvertedWords(head, unused) != head) {
          Cannot(unmended, MendClass::kUtf8, number,
                 "the name " + QuoteUtf8(head) +
                     " is UTF-8; tabulon-mend changes no name, so that no entry changes: rename "
                     "the file and its line by hand");
        }
      }
      std::string lacking;
      std::optional<std::string> converted = ConvertedWords(from, lacking);
      if (!converted) {
        Cannot(unmended, MendClass::kUtf8, number,
               "code page 866 has no character for " + QuoteUtf8(lacking) +
                   "; the line is left as it was: write it without that character");
      } else if (head + *converted != text) {
        // Needs no check with Fits: a character of two or more UTF-8 bytes becomes one byte, so
        // the line can only get shorter.
        action = Replace(MendClass::kUtf8, {head + *converted});
        return;
      }
    }
    if (early) {
      const std::size_t word = std::min(text.size(), text.find_first_of(" \t"));
      const std::size_t start = text.find_first_not_of(" \t", word);
      // The name must end before the description column, or the count of blanks below would wrap
      // around; a line without a description gives npos and is left alone.
      if (word < kDescriptionStart && start != text.npos && start < kDescriptionStart) {
        std::string mended = text.substr(0, word);
        // Pads the name up to the column. Blanks and tabs that stood between the name and the
        // description are replaced, not kept.
        mended.append(kDescriptionStart - word, ' ');
        mended += text.substr(start);
        if (Fits(mended, MendClass::kEarlyDescription, number, unmended)) {
          action = Replace(MendClass::kEarlyDescription, {mended});
          return;
        }
      }
    }
    if (dialect) {
      const std::string& sequence = settings_.LongDescSequence;
      const std::string_view prefix = DialectPrefix(text);
      // Swaps the foreign prefix for the configured sequence and keeps everything after it. A line
      // that has the sequence already cannot be helped by rewriting it alone, so it is reported
      // instead.
      if (!text.starts_with(sequence) && !prefix.empty()) {
        std::string mended = sequence + text.substr(prefix.size());
        if (Fits(mended, MendClass::kDialect, number, unmended)) {
          action = Replace(MendClass::kDialect, {mended});
          return;
        }
      } else if (text.starts_with(sequence)) {
        Cannot(unmended, MendClass::kDialect, number,
               "the line begins with LongDescSequence, but the line before it ended the "
               "description; join them by hand");
      }
    }
    if (cut) PlanCut(number, seen, action, unmended);
  }

  // Wraps a description line that DescLineLen cuts at its blanks: the
  // line keeps what fits, each line after it is LongDescSequence, the
  // line's own indent and the next words, within MaxDescLines.
  void PlanCut(std::size_t number, const SeenLine& seen, Action& action,
               std::vector<Unmended>& unmended) {
    const std::string& text = Text(number);
    // The widths below are measured on the text in the file. If the formatter worked on another
    // text, a wrap there would not match the place of its cut.
    if (seen.working != seen.description) {
      Cannot(unmended, MendClass::kCut, number,
             "CutDLC or Replace change the text before DescLineLen cuts it; wrap it by hand");
      return;
    }
    if (settings_.DescLineLen <= 0 || settings_.MaxDescLines <= 0) return;
    const auto width = static_cast<std::size_t>(settings_.DescLineLen);
    const std::string_view description = seen.description;
    // The description is the end of the line, so the difference is what stands before it: 40 bytes
    // with a description of 27 give a head of 13.
    const std::size_t head = text.size() - description.size();  // the name or the sequence
    const std::size_t indent = std::min(description.size(), description.find_first_not_of(' '));
    const auto most = static_cast<std::size_t>(settings_.MaxDescLines);
    // The watcher saw the text before this round, so lines planned earlier in the round for the
    // same entry are added to its count. With MaxDescLines 10, 3 lines seen and 2 added, there is
    // room for 5.
    const std::size_t texts = watcher_.Texts(seen.entry) + added_[seen.entry];
    const std::size_t room = texts < most ? most - texts : 0;  // lines that may be added
    const std::string lead =
        settings_.LongDescSequence + std::string(description.substr(0, indent));
    std::vector<std::string_view> parts;
    std::string_view rest = description;
    std::size_t line_width = width;  // of the text of rest's line
    std::string why = "it holds no blank to wrap at";
    while (Needed(rest) > line_width) {
      // Each split adds one line, so the next split would add line parts.size() + 1. With room for
      // 1, the first split passes and the second stops here.
      if (parts.size() + 1 > room) {
        why = "MaxDescLines " + std::to_string(settings_.MaxDescLines) + " keeps no more lines";
        break;
      }
      // Looks one byte past the width, since a blank right after a full line is a good place to
      // wrap. At width 20, "New archiver for DOS, version 2" is split at the blank at index 16 and
      // leaves "DOS, version 2", which fits.
      const std::size_t blank = rest.substr(0, line_width + 1).find_last_of(' ');
      if (blank == rest.npos) break;
      std::size_t end = blank;
      while (end > 0 && rest[end - 1] == ' ') --end;
      // Nothing but the indent stands before this blank; splitting here would leave a line without
      // text.
      if (end == 0) break;
      parts.push_back(rest.substr(0, end));
      rest.remove_prefix(blank);
      rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
      // The first line's description includes its indent, while later lines get it from lead, so
      // their words have that much less width. A width of 0 finds no blank at the start of rest
      // and ends the loop.
      line_width = width > indent ? width - indent : 0;
    }
    if (parts.empty()) {
      Cannot(unmended, MendClass::kCut, number, "the description line cannot be wrapped: " + why);
      return;
    }
    std::vector<std::string> mended;
    mended.push_back(text.substr(0, head) + std::string(parts.front()));
    for (std::size_t i = 1; i < parts.size(); ++i) mended.push_back(lead + std::string(parts[i]));
    if (!rest.empty()) mended.push_back(lead + std::string(rest));
    // One line that is too long drops the whole wrap, before added_ or the action is touched.
    for (const std::string& line : mended) {
      if (!Fits(line, MendClass::kCut, number, unmended)) return;
    }
    // The lines gained so far are kept even when the last one is still too wide, and the rest is
    // reported.
    if (Needed(rest) > line_width) {
      Cannot(unmended, MendClass::kCut, number, "the end of the description stays cut: " + why);
    }
    // The first text replaces the line itself, so it is not counted as added.
    added_[seen.entry] += mended.size() - 1;
    action = Replace(MendClass::kCut, std::move(mended));
  }

  const Settings& settings_;
  const MendClassSet classes_;
  const LineWatcher& watcher_;
  const std::vector<Line>& lines_;
  // Indexed by line number from 1, like the watcher's lines.
  std::vector<std::vector<FindingClass>> found_;
  DialectGroups dialects_;
  bool whole_utf8_ = false;
  // Lines this round adds to each entry, by the line of the entry.
  std::unordered_map<std::size_t, std::size_t> added_;
};

RawText TextOf(const std::vector<Line>& lines, const std::string& tail) {
  RawText text;
  text.lines.reserve(lines.size());
  for (const Line& line : lines) text.lines.push_back(line.raw);
  text.tail = tail;
  return text;
}

}  // namespace

// After an error the mended text is empty and would differ from what was read, hence the test of
// error first.
bool AreaMend::Changed() const { return !error && MendedBytes() != read; }

AreaMend MendText(const PathNames& names, const Settings& settings, Platform& platform,
                  MendClassSet classes, std::string files_bbs, std::string bytes) {
  AreaMend mend;
  mend.files_bbs = std::move(files_bbs);
  mend.read = std::move(bytes);
  mend.original = SplitRawLines(mend.read);
  mend.original_reasons.resize(mend.original.lines.size());
  std::vector<Line> lines;
  lines.reserve(mend.original.lines.size());
  for (std::size_t i = 0; i < mend.original.lines.size(); ++i) {
    // At the start each line is its own origin and belongs to no place.
    lines.push_back(Line{mend.original.lines[i], i, {}, 0});
  }
  mend.original_places.resize(mend.original.lines.size());
  std::size_t places = 0;
  std::string text = mend.read;
  for (int round = 0; round < kMostRounds; ++round) {
    // The platform, the watcher and the planner are built anew in each round, because lines added
    // or removed shift the numbers of those below.
    TextPlatform reading(platform, mend.files_bbs, text);
    LineWatcher watcher(lines.size());
    PathNames area = names;
    // TextPlatform compares paths exactly, so the audit must open the very path that it was given.
    area.files_bbs = mend.files_bbs;
    const AreaReport report = AuditArea(area, settings, reading, &watcher);
    if (report.error) {
      mend.error = report.error;
      return mend;
    }
    // Taken in the first round, which reads the text as it was; later rounds may have lost the
    // lines of removed entries.
    if (round == 0) mend.unlisted = report.unlisted_files;
    std::vector<Unmended> unmended;
    Round planner(settings, classes, report, watcher, lines);
    const std::vector<Action> actions = planner.Plan(unmended);
    // Replaced and not appended: each round looks at all lines again, so adding to the list would
    // repeat its reports.
    mend.unmended = std::move(unmended);
    std::vector<Line> next;
    next.reserve(lines.size());
    bool changed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Action& action = actions[i];
      Line& line = lines[i];
      if (action.kind == Action::Kind::kKeep) {
        next.push_back(std::move(line));
        continue;
      }
      changed = true;
      MendClassSet reasons = line.reasons;
      reasons.Add(action.id);
      // A line mended before stays in its place; a line removed with
      // another goes to the other's.
      if (line.place == 0) {
        line.place =
            action.with && lines[*action.with].place != 0 ? lines[*action.with].place : ++places;
      }
      // A line made in an earlier round has no origin; a class that changes it now is kept in the
      // reasons of the new lines alone.
      if (line.origin) {
        mend.original_reasons[*line.origin].Add(action.id);
        mend.original_places[*line.origin] = line.place;
      }
      if (action.kind == Action::Kind::kRemove) continue;
      const std::string end_after = LineEndAfter(mend.original, line.raw.end);
      for (std::size_t t = 0; t < action.texts.size(); ++t) {
        // The last new text takes the line's own end, so an unended last line stays unended when
        // split; those before it take end_after.
        RawLine raw{action.texts[t], t + 1 == action.texts.size() ? line.raw.end : end_after};
        next.push_back(Line{std::move(raw), std::nullopt, reasons, line.place});
      }
    }
    lines = std::move(next);
    // The audit has just read this very text and asked for no change, so another round would find
    // the same.
    if (!changed) break;
    text = JoinRawLines(TextOf(lines, mend.original.tail));
  }
  mend.mended = TextOf(lines, mend.original.tail);
  // These three vectors run parallel to mended.lines, one element for each line.
  for (const Line& line : lines) {
    mend.origin.push_back(line.origin);
    mend.mended_reasons.push_back(line.reasons);
    mend.mended_places.push_back(line.place);
  }
  return mend;
}

AreaMend MendArea(const PathNames& names, const Settings& settings, Platform& platform,
                  MendClassSet classes) {
  const std::string path = FilesBbsPath(names, platform);
  ReadResult read = platform.ReadFile(path);
  if (read.status != ReadResult::Status::kOk) {
    AreaMend mend;
    mend.files_bbs = path;
    // The audit tells why, as a run would.
    const AreaReport report = AuditArea(names, settings, platform);
    // The audit may succeed where the read failed, so the status of the read supplies a text for
    // that case.
    mend.error = report.error ? *report.error
                              : AuditError{path, read.status == ReadResult::Status::kCannotOpen
                                                     ? "cannot be opened"
                                                     : "cannot be read"};
    return mend;
  }
  return MendText(names, settings, platform, classes, path, std::move(read.bytes));
}

}  // namespace tabulon
