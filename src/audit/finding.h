// A finding of the audit: one thing that a run of tabulon does silently,
// told in the form compilers use, "PATH:LINE: warning: TEXT [CLASS]", so that
// editors and scripts can jump to it. Each finding has a class, which the
// sysop can silence.
#ifndef TABULON_AUDIT_FINDING_H_
#define TABULON_AUDIT_FINDING_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

enum class FindingClass {
  // The control file.
  kNoControlFile,
  kControlFile,
  kKeyValue,
  kNoValue,
  kListFull,
  kColourRange,
  // FILES.BBS.
  kMissing,
  kLongName,
  kPathName,
  kEarlyDescription,
  kDialect,
  kUtf8,
  kEscape,
  kDuplicate,
  kCaseTwins,
  kMaxLines,
  kLongLine,
  kOverCap,
  kNoFiles,
  // The directories and the output.
  kDirectory,
  kUnlisted,
  kOutputDir,
};

struct FindingClassInfo {
  FindingClass id;
  std::string_view name;  // kebab-case, as printed in brackets and given to --ignore
  std::string_view what;  // a line for --help
};

// Every class, in the order above.
std::span<const FindingClassInfo> FindingClasses();
std::string_view NameOf(FindingClass id);
// The class with that name; nullopt when there is none.
std::optional<FindingClass> FindingClassNamed(std::string_view name);

struct Finding {
  FindingClass id = FindingClass::kMissing;
  std::string path;      // as the run opens it
  std::size_t line = 0;  // from 1; 0 when the file as a whole is meant
  std::string text;
};

// The findings in the order of their lines, those of one line (and those of the
// file as a whole, line 0, first) in the order they were found.
std::vector<Finding> InLineOrder(std::vector<Finding> findings);

// "path:line: warning: text [class]", or "path: warning: text [class]" for
// line 0, without a line end.
std::string FormatFinding(const Finding& finding);

// An input that cannot be read, so that what depends on it goes unaudited.
struct AuditError {
  std::string path;
  std::string text;
};

// "path: error: text", without a line end.
std::string FormatError(const AuditError& error);

}  // namespace tabulon

#endif  // TABULON_AUDIT_FINDING_H_
