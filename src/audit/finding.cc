/*
 * Holds the one table that gives each finding class its printed name and help text, and turns
 * findings and errors into report lines. The class travels through a Finding as an enum value and
 * becomes text only in FormatFinding, which asks NameOf; FindingClassNamed goes the other way,
 * from a name to the value. The table is constant, so these functions share no changing state and
 * need no order of calls.
 */
#include "audit/finding.h"

#include <algorithm>
#include <array>

namespace tabulon {
namespace {

// Rows must stand in the order of the enum, because NameOf uses the enum's value as the index:
// kMissing is 6 and finds "missing" in row 6. A new class needs its row at the same place and a
// larger size here; with a row too few, the array would end in an empty name.
constexpr std::array<FindingClassInfo, 22> kClasses{{
    {FindingClass::kNoControlFile, "no-control-file",
     "there is no control file: every setting has its default"},
    {FindingClass::kControlFile, "control-file",
     "a message of the control-file reader: an unknown key, a bad value"},
    {FindingClass::kKeyValue, "key-value", "a \"Key=Value\" line, skipped without a message"},
    {FindingClass::kNoValue, "no-value", "a key without a value, skipped without a message"},
    {FindingClass::kListFull, "list-full", "list lines past the list's capacity, ignored"},
    {FindingClass::kColourRange, "colour-range",
     "a colour outside 0..99, which the viewer misreads"},
    {FindingClass::kMissing, "missing", "a listed file that no directory holds"},
    {FindingClass::kLongName, "long-name",
     "a listed name longer than 12 bytes: only 12 are looked up"},
    {FindingClass::kPathName, "path-name", "a listed name with a path character, never looked up"},
    {FindingClass::kEarlyDescription, "early-description",
     "a description before the 14th byte, which loses its first bytes"},
    {FindingClass::kDialect, "dialect",
     "continuation lines of another dialect, read as ordinary lines"},
    {FindingClass::kUtf8, "utf8", "a file in UTF-8 where code page 866 is read"},
    {FindingClass::kEscape, "escape", "a description text that the viewer reads as a colour"},
    {FindingClass::kDuplicate, "duplicate", "a name listed a second time"},
    {FindingClass::kCaseTwins, "case-twins",
     "files on disk whose names differ in letter case only"},
    {FindingClass::kMaxLines, "max-lines", "more description lines than MaxDescLines keeps"},
    {FindingClass::kLongLine, "long-line", "a line longer than 255 bytes, read as several lines"},
    {FindingClass::kOverCap, "over-cap", "entries after the catalogue's 8192 files"},
    {FindingClass::kNoFiles, "no-files", "no listed file is found: the run writes nothing"},
    {FindingClass::kDirectory, "directory",
     "a directory that does not exist or holds no listed file"},
    {FindingClass::kUnlisted, "unlisted", "files on disk that no FILES.BBS line lists"},
    {FindingClass::kOutputDir, "output-dir", "an output directory that cannot take the set"},
}};

}  // namespace

std::span<const FindingClassInfo> FindingClasses() { return kClasses; }

std::string_view NameOf(FindingClass id) { return kClasses[static_cast<std::size_t>(id)].name; }

// Matches the whole name with its case, so "Missing" gives nullopt although "missing" is a class.
std::optional<FindingClass> FindingClassNamed(std::string_view name) {
  for (const FindingClassInfo& info : kClasses) {
    if (info.name == name) return info.id;
  }
  return std::nullopt;
}

std::string FormatFinding(const Finding& finding) {
  // Built by appends, which g++ 12 at -O3 does not take for overlapping
  // copies (-Wrestrict) as it does a literal put before a temporary.
  std::string text = finding.path;
  if (finding.line > 0) {
    text += ':';
    text += std::to_string(finding.line);
  }
  text += ": warning: ";
  text += finding.text;
  text += " [";
  text += NameOf(finding.id);
  text += ']';
  return text;
}

std::string FormatError(const AuditError& error) { return error.path + ": error: " + error.text; }

std::vector<Finding> InLineOrder(std::vector<Finding> findings) {
  // The sort must be stable: only the line is compared, so a plain sort could shuffle the findings
  // of one line.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace tabulon
