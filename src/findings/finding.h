// A finding of the audit: one thing that a run of tabulon does silently,
// told in the form compilers use, "PATH:LINE: warning: TEXT [CLASS]", so that
// editors and scripts can jump to it. Each finding has a class, which the
// sysop can silence.
#ifndef TABULON_FINDINGS_FINDING_H_
#define TABULON_FINDINGS_FINDING_H_

#include <cstddef>
#include <functional>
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
  kQuoted,
  kUnusedRule,
  // FILES.BBS.
  kMissing,
  kHeading,
  kLongName,
  kPathName,
  kWildcard,
  kShownTwice,
  kEarlyDescription,
  kCut,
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
  kMissingDirectory,
  kUnusedDirectory,
  kUnlisted,
  kOutputDir,
};

struct FindingClassInfo {
  FindingClass id;
  std::string_view name;  // kebab-case, as printed in brackets and given to --ignore
  std::string_view what;  // a line for --help
  // What a group of such findings is, after its count: "descriptions start
  // before the 14th byte; ...", with what mends them.
  std::string_view group;
};

// Every class, in the order above.
std::span<const FindingClassInfo> FindingClasses();
std::string_view NameOf(FindingClass id);
// The class with that name; nullopt when there is none.
std::optional<FindingClass> FindingClassNamed(std::string_view name);
// The classes that --ignore takes a name for: the class of that name, or the
// classes an earlier name stood for ("directory": both directory classes).
// Empty when the name is unknown.
std::vector<FindingClass> FindingClassesNamed(std::string_view name);

struct Finding {
  FindingClass id = FindingClass::kMissing;
  std::string path;      // as the run opens it
  std::size_t line = 0;  // from 1; 0 when the file as a whole is meant
  std::string text;
};

// The findings in the order of their lines, those of one line (and those of the
// file as a whole, line 0, first) in the order they were found.
std::vector<Finding> InLineOrder(std::vector<Finding> findings);

// Whether a report's lines carry the colours that compilers give theirs on
// a terminal: the place bold, "warning:" bold magenta, "error:" bold red,
// the class in brackets green, each reset after it.
enum class ReportColour { kPlain, kColoured };

// "path:line: warning: text [class]", or "path: warning: text [class]" for
// line 0, without a line end.
std::string FormatFinding(const Finding& finding, ReportColour colour = ReportColour::kPlain);

// An input that cannot be read, so that what depends on it goes unaudited.
struct AuditError {
  std::string path;
  std::string text;
};

// "path: error: text", without a line end.
std::string FormatError(const AuditError& error, ReportColour colour = ReportColour::kPlain);

// Where an audit puts its findings, one at a time. The findings of one class
// come in the order of their lines.
class FindingSink {
 public:
  FindingSink() = default;
  FindingSink(const FindingSink&) = delete;
  FindingSink& operator=(const FindingSink&) = delete;
  virtual ~FindingSink() = default;

  virtual void Add(Finding finding) = 0;
  // The findings added from now on come after every finding added before,
  // whatever their lines (the directories after FILES.BBS).
  virtual void NextSection() = 0;
  // What a group of findings of class id is, after its count, in place of
  // FindingClassInfo::group (the cut descriptions name the DescLineLen that
  // keeps them).
  virtual void SetGroupText(FindingClass id, std::string text) = 0;
  // Every finding of the present section on a line before line has been
  // added, apart from those that only its end tells (a dialect group, a
  // file that yields nothing).
  virtual void Settled(std::size_t line) = 0;
};

// More findings of one class than this in one report are grouped.
inline constexpr std::size_t kMostUngrouped = 10;
// The findings that a group shows below its line.
inline constexpr std::size_t kGroupShown = 3;
// The most findings a report of every finding holds back before it prints
// those whose place is settled.
inline constexpr std::size_t kMostHeld = 10000;

// The findings of one input (a control file, an area) as the report prints
// them: in the order of their lines within each section; the findings of a
// class that has more than kMostUngrouped as one line that counts them and
// tells the mend, followed by the first kGroupShown, indented and without
// the class. Keeps only what it prints, so the memory does not grow with
// the findings. Printing every finding, it keeps them until more than
// kMostHeld are held, and then prints those whose place is settled through
// print (when given) as it goes: a report of any size then streams, and
// only a finding that the end of FILES.BBS tells may come after lines
// already printed.
class FindingReport final : public FindingSink {
 public:
  using Printer = std::function<void(std::string_view)>;

  // ignored: the classes counted but not reported; every_finding: print each
  // finding, never a group (--all); colour: of each finding's line.
  FindingReport(std::span<const FindingClass> ignored, bool every_finding, Printer print = nullptr,
                ReportColour colour = ReportColour::kPlain);

  void Add(Finding finding) override;
  void NextSection() override;
  void SetGroupText(FindingClass id, std::string text) override;
  void Settled(std::size_t line) override;

  // The findings counted, those of ignored classes apart.
  std::size_t Count() const { return count_; }
  std::size_t Ignored() const { return ignored_; }
  std::size_t CountOf(FindingClass id) const { return classes_[Place(id)].count; }

  // The report's lines not yet printed, each with its LF.
  std::string Text() const;
  // The findings kept, in the order of the report: with every_finding, all
  // of them not yet printed.
  std::vector<Finding> Kept() const;

 private:
  struct KeptFinding {
    Finding finding;
    std::size_t section = 0;
    std::size_t order = 0;  // of adding
  };
  struct ClassFindings {
    bool ignored = false;
    std::size_t count = 0;
    std::vector<KeptFinding> first;  // the first ones, in the order of their lines
    std::string group_text;          // empty: the count and the class's group phrase
  };
  static std::size_t Place(FindingClass id) { return static_cast<std::size_t>(id); }
  bool Grouped(const ClassFindings& found) const {
    return !every_finding_ && found.count > kMostUngrouped;
  }
  std::vector<const KeptFinding*> InReportOrder() const;
  // Prints the findings kept on a line before line of the present section,
  // or of an earlier one, and no longer keeps them.
  void PrintSettled(std::size_t line);

  bool every_finding_;
  Printer print_;
  ReportColour colour_;
  std::size_t held_ = 0;  // findings kept, with every_finding
  std::vector<ClassFindings> classes_;
  std::size_t section_ = 0;
  std::size_t added_ = 0;
  std::size_t count_ = 0;
  std::size_t ignored_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_FINDING_H_
