/*
 * Holds the table of finding classes, writes findings and errors as report lines, and gathers
 * findings by class until they are printed. FindingReport stamps each finding with its section and
 * order of arrival; Text, Kept and PrintSettled merge the classes back into one sequence by
 * section, line and arrival. A report that keeps every finding can hand its settled part to print_
 * early; otherwise a class keeps only its first findings beside a full count, and Text can fold it
 * into one line with examples. NextSection must come between sections, since line numbers are
 * compared only within one.
 */
#include "findings/finding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace tabulon {
namespace {

// NameOf indexes this table by the enum's value, so the entries must stand in the order of
// FindingClass: a class put elsewhere would print under another's name. The size must grow with
// the list; with too few entries the array compiles and ends in blank ones. The last text of an
// entry follows a count and a blank in Text, as in "57 listed files are in no directory of the
// area", so it begins with a plural in lower case.
constexpr std::array<FindingClassInfo, 29> kClasses{{
    {FindingClass::kNoControlFile, "no-control-file",
     "there is no control file: every setting has its default", "control files are missing"},
    {FindingClass::kControlFile, "control-file",
     "a message of the control-file reader: an unknown key, a bad value",
     "lines draw a message of the control-file reader; tabulon ignores each or keeps the "
     "setting's earlier value"},
    {FindingClass::kKeyValue, "key-value", "a \"Key=Value\" line, skipped without a message",
     "lines \"Key=Value\" are skipped: a key and its value are separated by blanks, not \"=\""},
    {FindingClass::kNoValue, "no-value", "a key without a value, skipped without a message",
     "keys have no value; tabulon skips their lines"},
    {FindingClass::kListFull, "list-full", "list lines past the list's capacity, ignored",
     "lists are full; tabulon ignores the lines after their capacity"},
    {FindingClass::kColourRange, "colour-range",
     "a colour outside 0 to 99, which the viewer misreads",
     "colours are outside 0 to 99, which the viewer reads as two digits"},
    {FindingClass::kQuoted, "quoted", "quotes that become part of a text, unlike in Replace",
     "texts keep their quotes as part of them; write them without the quotes"},
    {FindingClass::kUnusedRule, "unused-rule",
     "a Highlight, Replace or SkipDescLine text found nowhere",
     "rule texts match no description of the areas audited with this file; mend or remove "
     "them"},
    {FindingClass::kMissing, "missing", "a listed file that no directory holds",
     "listed files are in no directory of the area; tabulon leaves their lines out; or run "
     "tabulon-mend --only missing"},
    {FindingClass::kHeading, "heading", "a line read as an entry that is a heading, not a file",
     "lines read as headings, which tabulon takes for entries of files it does not find and "
     "leaves out; nothing is lost if they are headings"},
    {FindingClass::kLongName, "long-name",
     "a listed name longer than 12 bytes: only 12 are looked up",
     "listed names are longer than 12 bytes; tabulon looks up only the first 12 of each; give "
     "the files names of at most 12 bytes"},
    {FindingClass::kPathName, "path-name", "a listed name with a path character, never looked up",
     "listed names hold a path character; tabulon never looks them up and leaves their lines "
     "out; list each file by its name alone in the FILES.BBS of its area"},
    {FindingClass::kWildcard, "wildcard",
     "a mask that matches several files, of which one is taken",
     "masks match several files, of which tabulon takes only the first; list each file on a "
     "line of its own"},
    {FindingClass::kShownTwice, "shown-twice", "a file that a second line takes again",
     "files are taken by a second line, so tabulon shows each twice; remove one of the lines or "
     "narrow the mask"},
    {FindingClass::kEarlyDescription, "early-description",
     "a description before the 14th byte, which loses its first bytes",
     "descriptions start before the 14th byte; tabulon skips 13 bytes of each and loses their "
     "first bytes; put each description at the 14th byte, padding the names with blanks; or run "
     "tabulon-mend --only early-description"},
    {FindingClass::kCut, "cut", "a description line that DescLineLen cuts",
     "description lines are longer than DescLineLen keeps; tabulon drops their ends; or run "
     "tabulon-mend --only cut"},
    {FindingClass::kDialect, "dialect",
     "continuation lines of another dialect, read as ordinary lines",
     "groups of lines after descriptions do not begin with LongDescSequence; tabulon drops "
     "them; or run tabulon-mend --only dialect"},
    {FindingClass::kUtf8, "utf8", "a line holding UTF-8 where code page 866 is read",
     "lines hold UTF-8 text, but tabulon reads code page 866; convert them with iconv -f UTF-8 "
     "-t CP866"},
    {FindingClass::kEscape, "escape", "a description text that the viewer reads as a colour",
     "descriptions hold a backslash and two digits, which the viewer takes for a colour escape "
     "and does not show"},
    {FindingClass::kDuplicate, "duplicate", "a name listed a second time",
     "names are listed again; tabulon lists each file found as often as it is listed; remove "
     "the later lines; or run tabulon-mend --only duplicate"},
    {FindingClass::kCaseTwins, "case-twins", "files on disk whose names differ in letter case only",
     "names match files of their directory whose names differ in letter case only; tabulon "
     "takes one of each"},
    {FindingClass::kMaxLines, "max-lines", "more description lines than MaxDescLines keeps",
     "entries have more description lines than MaxDescLines keeps"},
    {FindingClass::kLongLine, "long-line", "a line longer than 255 bytes, read as several lines",
     "lines are longer than 255 bytes; tabulon reads each 255 bytes of them as a line of its "
     "own"},
    {FindingClass::kOverCap, "over-cap", "entries after the catalogue's 8192 files",
     "catalogues are full"},
    {FindingClass::kNoFiles, "no-files", "no listed file is found: the run writes nothing",
     "lists name no file that is found"},
    {FindingClass::kMissingDirectory, "missing-directory",
     "a directory that does not exist (a disk not mounted)",
     "directories do not exist; tabulon finds no file in them"},
    {FindingClass::kUnusedDirectory, "unused-directory", "a directory that holds no listed file",
     "directories hold no file that FILES.BBS lists"},
    {FindingClass::kUnlisted, "unlisted", "files on disk that no FILES.BBS line lists",
     "directories hold files that no line of FILES.BBS lists; add a line for each, or run "
     "tabulon-mend --add, which describes each from the FILE_ID.DIZ in its archive"},
    {FindingClass::kOutputDir, "output-dir", "an output directory that cannot take the set",
     "output paths cannot take the set"},
}};

// The names that --ignore took before a class was split.
struct FormerName {
  std::string_view name;
  std::array<FindingClass, 2> classes;
};
// A former name stands for both classes it was split into, so "directory" still reaches
// missing-directory and unused-directory. FindingClassNamed does not look here; only
// FindingClassesNamed does.
constexpr std::array<FormerName, 1> kFormerNames{{
    {"directory", {FindingClass::kMissingDirectory, FindingClass::kUnusedDirectory}},
}};

// "path:line: " or "path: ".
// The terminal's colour escapes of a coloured report.
constexpr std::string_view kBoldColour = "\x1B[1m";
constexpr std::string_view kWarningColour = "\x1B[1;35m";
constexpr std::string_view kErrorColour = "\x1B[1;31m";
constexpr std::string_view kClassColour = "\x1B[32m";
constexpr std::string_view kResetColour = "\x1B[0m";

// Appends what in colour, then the code that ends the colour.
void AddColoured(std::string& text, std::string_view colour, std::string_view what) {
  // The reset ends every attribute, so coloured parts cannot be nested: text after an inner part
  // would lose the outer colour.
  text += colour;
  text += what;
  text += kResetColour;
}

std::string PlaceOf(const Finding& finding) {
  // Built by appends, which g++ 12 at -O3 does not take for overlapping
  // copies (-Wrestrict) as it does a literal put before a temporary.
  std::string text = finding.path;
  if (finding.line > 0) {
    text += ':';
    text += std::to_string(finding.line);
  }
  text += ": ";
  return text;
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const FindingClassInfo> FindingClasses() { return kClasses; }

std::string_view NameOf(FindingClass id) { return kClasses[static_cast<std::size_t>(id)].name; }

// The match is exact, letter case included; nullopt means that no current class has the name.
std::optional<FindingClass> FindingClassNamed(std::string_view name) {
  for (const FindingClassInfo& info : kClasses) {
    if (info.name == name) return info.id;
  }
  return std::nullopt;
}

// A current name wins over a former one and gives one class; a former name gives its two. An empty
// result is how a caller learns that the name is unknown.
std::vector<FindingClass> FindingClassesNamed(std::string_view name) {
  if (std::optional<FindingClass> id = FindingClassNamed(name)) return {*id};
  for (const FormerName& former : kFormerNames) {
    if (former.name == name) return {former.classes.begin(), former.classes.end()};
  }
  return {};
}

// Both forms hold the same characters once the escapes are taken out, as in "FILES.BBS:12:
// warning: text [missing]". A change to the wording or blanks of one must be made in the other
// too.
std::string FormatFinding(const Finding& finding, ReportColour colour) {
  if (colour == ReportColour::kPlain) {
    std::string text = PlaceOf(finding);
    text += "warning: ";
    text += finding.text;
    text += " [";
    text += NameOf(finding.id);
    text += ']';
    return text;
  }
  std::string place = PlaceOf(finding);
  // PlaceOf always ends in a colon and a blank; the blank goes so that the bold part stops at the
  // colon, and is added again after the reset.
  place.pop_back();  // the blank after its colon
  std::string text;
  AddColoured(text, kBoldColour, place);
  text += ' ';
  AddColoured(text, kWarningColour, "warning:");
  text += ' ';
  text += finding.text;
  text += " [";
  AddColoured(text, kClassColour, NameOf(finding.id));
  text += ']';
  return text;
}

std::string FormatError(const AuditError& error, ReportColour colour) {
  if (colour == ReportColour::kPlain) return error.path + ": error: " + error.text;
  std::string text;
  AddColoured(text, kBoldColour, error.path + ":");
  text += ' ';
  AddColoured(text, kErrorColour, "error:");
  text += ' ';
  text += error.text;
  return text;
}

std::vector<Finding> InLineOrder(std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

FindingReport::FindingReport(std::span<const FindingClass> ignored, bool every_finding,
                             Printer print, ReportColour colour)
    : every_finding_(every_finding),
      print_(std::move(print)),
      colour_(colour),
      classes_(kClasses.size()) {
  // classes_ has one slot for each table entry, made before this loop marks any of them.
  for (FindingClass id : ignored) classes_[Place(id)].ignored = true;
}

// An empty text brings back the one from the table. The text must not hold the number, which Text
// puts before it.
void FindingReport::SetGroupText(FindingClass id, std::string text) {
  classes_[Place(id)].group_text = std::move(text);
}

void FindingReport::Add(Finding finding) {
  ClassFindings& found = classes_[Place(finding.id)];
  // Ignored findings are only tallied in ignored_: they take no arrival number and do not enter
  // count_ or the count of their class.
  if (found.ignored) {
    ++ignored_;
    return;
  }
  ++count_;
  ++found.count;
  // The arrival number is unique, so comparing section, line and number never ends in a tie, and
  // the plain std::sort calls below give one fixed order.
  KeptFinding kept{std::move(finding), section_, added_++};
  if (every_finding_) {
    found.first.push_back(std::move(kept));
    ++held_;
    return;
  }
  // The first ones by section and line: enough to print them all while
  // they are few, and the first of a group once they are many.
  auto before = [](const KeptFinding& a, const KeptFinding& b) {
    return std::tie(a.section, a.finding.line, a.order) <
           std::tie(b.section, b.finding.line, b.order);
  };
  // The class count already includes this finding when Grouped is asked. The limit can therefore
  // change at this very call, which is why the list is also trimmed on the paths below.
  const std::size_t keep = Grouped(found) ? kGroupShown : kMostUngrouped + 1;
  // A finding that sorts after a full list can be dropped for good: later ones can only push it
  // further back. One with a smaller line still gets in, so findings may arrive out of line order.
  if (found.first.size() >= keep && !before(kept, found.first.back())) {
    found.first.resize(keep);
    return;
  }
  // std::move is only a cast here, so upper_bound still compares the whole finding, whichever
  // argument is evaluated first; the move itself happens inside insert.
  found.first.insert(std::upper_bound(found.first.begin(), found.first.end(), kept, before),
                     std::move(kept));
  if (found.first.size() > keep) found.first.resize(keep);
}

void FindingReport::NextSection() {
  // What the section held is settled now.
  Settled(std::numeric_limits<std::size_t>::max());
  ++section_;
}

// The caller promises to add no more findings of this section before that line; one added later
// would print after its successors. Nothing happens until more than kMostHeld are held, which
// saves sorting and printing in small pieces.
void FindingReport::Settled(std::size_t line) {
  if (every_finding_ && print_ && held_ > kMostHeld) PrintSettled(line);
}

void FindingReport::PrintSettled(std::size_t line) {
  auto settled = [&](const KeptFinding& kept) {
    return kept.section < section_ || kept.finding.line < line;
  };
  std::vector<const KeptFinding*> order;
  for (const ClassFindings& found : classes_) {
    for (const KeptFinding& kept : found.first) {
      if (settled(kept)) order.push_back(&kept);
    }
  }
  std::sort(order.begin(), order.end(), [](const KeptFinding* a, const KeptFinding* b) {
    return std::tie(a->section, a->finding.line, a->order) <
           std::tie(b->section, b->finding.line, b->order);
  });
  std::string text;
  for (const KeptFinding* kept : order) text += FormatFinding(kept->finding, colour_) + "\n";
  print_(text);
  // Erasing comes last because order points into these lists. Printed findings leave held_ but
  // stay in the counts, and Text and Kept then return only the rest.
  for (ClassFindings& found : classes_) held_ -= std::erase_if(found.first, settled);
}

// The pointers lead into classes_, so they hold only until the next finding is added or printed.
std::vector<const FindingReport::KeptFinding*> FindingReport::InReportOrder() const {
  std::vector<const KeptFinding*> order;
  for (const ClassFindings& found : classes_) {
    for (const KeptFinding& kept : found.first) order.push_back(&kept);
  }
  std::sort(order.begin(), order.end(), [](const KeptFinding* a, const KeptFinding* b) {
    return std::tie(a->section, a->finding.line, a->order) <
           std::tie(b->section, b->finding.line, b->order);
  });
  return order;
}

std::vector<Finding> FindingReport::Kept() const {
  std::vector<Finding> findings;
  for (const KeptFinding* kept : InReportOrder()) findings.push_back(kept->finding);
  return findings;
}

std::string FindingReport::Text() const {
  std::string text;
  for (const KeptFinding* kept : InReportOrder()) {
    const Finding& finding = kept->finding;
    const ClassFindings& found = classes_[Place(finding.id)];
    if (!Grouped(found)) {
      text += FormatFinding(finding, colour_) + "\n";
      continue;
    }
    // The group's line comes where its first finding would, its findings
    // after it; the other places of the class print nothing.
    if (&kept->finding != &found.first.front().finding) continue;
    Finding group{finding.id, finding.path, finding.line, std::to_string(found.count) + " "};
    group.text += found.group_text.empty() ? kClasses[Place(finding.id)].group
                                           : std::string_view(found.group_text);
    text += FormatFinding(group, colour_) + "\n";
    // The examples include the first finding itself, since the group's line shows only its place
    // and not its text.
    for (const KeptFinding& shown : found.first) {
      text += "    " + PlaceOf(shown.finding) + shown.finding.text + "\n";
    }
  }
  return text;
}

}  // namespace tabulon
