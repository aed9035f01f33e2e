/*
 * Audits areas one at a time and prints their findings, each area followed by a summary line.
 * AuditList picks the control file, reads the list of path names, checks it and hands it to
 * AuditArea; ControlFile reads each control file once and keeps it for later areas. Every area
 * adds to what is known of the use of the control file's rules, so ReportRules belongs after the
 * last AuditList call. The number of findings, the verdict and the stop flag build up over the
 * session. An observer, if given, receives the same findings as the printed report.
 */
#include "findings/audit_session.h"

#include <utility>

#include "base/decimal.h"
#include "base/paths.h"
#include "catalogue/area_directory.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "findings/area_audit.h"
#include "findings/files_bbs_audit.h"
#include "findings/run_ending.h"
#include "format/set_paths.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

std::string Count(std::size_t count, std::string_view one, std::string_view many) {
  return Plural(static_cast<std::int64_t>(count), one, many);
}

// Hands every finding to the observer first, then to the report.
class ObservedSink final : public FindingSink {
 public:
  ObservedSink(FindingSink& report, FindingSink* observer) : report_(report), observer_(observer) {}

  void Add(Finding finding) override {
    // The observer is served before the report because the next line moves the finding away; after
    // that there would be nothing left to pass on.
    if (observer_ != nullptr) observer_->Add(finding);
    report_.Add(std::move(finding));
  }
  void NextSection() override {
    if (observer_ != nullptr) observer_->NextSection();
    report_.NextSection();
  }
  void SetGroupText(FindingClass id, std::string text) override {
    if (observer_ != nullptr) observer_->SetGroupText(id, text);
    report_.SetGroupText(id, std::move(text));
  }
  void Settled(std::size_t line) override {
    if (observer_ != nullptr) observer_->Settled(line);
    report_.Settled(line);
  }

 private:
  // Neither is owned, so both have to outlive the sink. The observer may be null.
  FindingSink& report_;
  FindingSink* observer_;
};

}  // namespace

// A control file as the audit read it, and what the areas read with it
// made of its rules.
struct AuditSession::ReadControl {
  std::string path;
  Settings settings;
  std::unique_ptr<ControlAudit> audit;
  // Empty when the defaults are used for want of a file; AuditList then skips its check that the
  // control file is not one of the output files.
  std::optional<FileIdentity> identity;  // when there is a file
  // Set only once the file has been read, so it may be used only when failed is false.
  std::optional<RulesUsed> used;
  // Counts only areas that formatted at least one description, so it can be lower than the number
  // of areas audited.
  std::size_t areas = 0;
  bool failed = false;  // it cannot be read: its areas go unaudited
};

AuditSession::AuditSession(Platform& platform, Printer print, AuditOptions options)
    : platform_(platform), print_(std::move(print)), options_(std::move(options)) {}

// Defined here and not in the header, because destroying the unique_ptrs in controls_ needs the
// complete ReadControl, which only this file has.
AuditSession::~AuditSession() = default;

void AuditSession::PrintError(const AuditError& error) {
  Print(FormatError(error, options_.colour) + "\n");
  // Trouble is final: PrintFindings raises the verdict only from kClean, so later findings cannot
  // lower it.
  verdict_ = AuditVerdict::kTrouble;
}

// A report of every finding streams.
FindingReport AuditSession::NewReport() {
  // The callback holds this, so a report must not outlive the session.
  return FindingReport(
      options_.ignored, options_.every_finding, [this](std::string_view text) { Print(text); },
      options_.colour);
}

// Prints the report's findings; returns its tally: "N findings (M ignored)".
std::string AuditSession::PrintFindings(const FindingReport& report) {
  Print(report.Text());
  findings_ += report.Count();
  // Ignored findings do not touch the verdict. Three findings and one ignored give "3 findings (1
  // ignored)".
  if (report.Count() > 0 && verdict_ == AuditVerdict::kClean) verdict_ = AuditVerdict::kFindings;
  std::string text = Count(report.Count(), "finding", "findings");
  if (report.Ignored() > 0) text += " (" + std::to_string(report.Ignored()) + " ignored)";
  return text;
}

// The path of the control file of this program's tabulon, or nullopt (with
// its error printed) when it cannot be told.
std::optional<std::string> AuditSession::DefaultControlFile() {
  if (options_.control_file) return *options_.control_file;
  // The control file of the tabulon installed beside this program.
  std::optional<std::string> self = platform_.ExecutablePath();
  if (!self) {
    PrintError(AuditError{"tabulon.ctl",
                          "cannot be found: the system does not tell the path of this program; "
                          "tabulon, not knowing its own, " +
                              EndsWithStatus(RunOutcome::kExecutablePathUnknown)});
    return std::nullopt;
  }
  // Only the directory of the program is kept: /opt/bbs/prog leads to /opt/bbs/tabulon.ctl.
  PathParts parts = SplitPath(*self, kSystemPathSyntax);
  return JoinPath(parts.drive, parts.directory, "tabulon", "ctl", kSystemPathSyntax);
}

// The control file at path, read and reported the first time it is asked
// for.
AuditSession::ReadControl& AuditSession::ControlFile(const std::string& path, bool asked_for,
                                                     FindingSink* observer) {
  // Paths are compared as text, so two spellings of one file are read and reported separately. A
  // later call gets the first result, whatever its own asked_for and observer.
  for (const std::unique_ptr<ReadControl>& read : controls_) {
    if (read->path == path) return *read;
  }
  // Stored before anything can fail, so that a bad file is remembered: its error is printed once,
  // and later areas that need it stop at the failed flag. The unique_ptr keeps the returned
  // reference valid while the vector grows.
  controls_.push_back(std::make_unique<ReadControl>());
  ReadControl& read = *controls_.back();
  read.path = path;
  read.audit = std::make_unique<ControlAudit>(path);
  OpenedInput input = platform_.OpenInput(path);
  // A file that is not there gives no ending here, as a run can go on without one; the branches
  // below deal with it.
  if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kControlFile, input.status)) {
    PrintError(
        AuditError{path, std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)});
    read.failed = true;
    return read;
  }
  FindingReport report = NewReport();
  ObservedSink sink(report, observer);
  if (input.status == OpenedInput::Status::kOk) {
    read.identity = input.identity;
  } else if (asked_for) {
    // The file asked for is missing; the run itself would take the defaults.
    PrintError(AuditError{path, std::string(OpeningFailure(input.status))});
    read.failed = true;
    return read;
  } else {
    sink.Add(Finding{FindingClass::kNoControlFile, path, 0,
                     "not found; tabulon uses the default of every setting"});
  }
  // The reader's messages come to the audit through its observer.
  if (!ReadControlFile(
          input.file.get(), read.settings, [](std::string_view) {}, read.audit.get())) {
    PrintError(
        AuditError{path, "cannot be read" + TabulonEndsWith(RunOutcome::kControlFileUnreadable)});
    read.failed = true;
    return read;
  }
  // Without a file there are no lines to judge, and the finding that it was not found says enough.
  if (input.file != nullptr) {
    for (Finding& finding : read.audit->Finish(read.settings)) sink.Add(std::move(finding));
  }
  // Has to follow the reading, because it is built from the finished settings.
  read.used.emplace(read.settings);
  const std::string tally = PrintFindings(report);
  Print("summary of " + path + ": " + Count(read.audit->LinesRead(), "line", "lines") + " read; " +
        tally + "\n");
  return read;
}

std::optional<AreaAuditResult> AuditSession::AuditList(const std::string& list,
                                                       const std::optional<AreaControl>& control,
                                                       const std::optional<std::string>& directory,
                                                       FindingSink* observer) {
  ReadControl* read_control = nullptr;
  // An area with a control file of its own fails alone. The default is shared by all areas without
  // one, so when it cannot be found or read, stopped_ is set for the session.
  if (control) {
    read_control = &ControlFile(control->path, control->asked_for, observer);
  } else {
    std::optional<std::string> path = DefaultControlFile();
    if (!path) {
      stopped_ = true;
      return std::nullopt;
    }
    read_control = &ControlFile(*path, options_.control_file.has_value(), observer);
    if (read_control->failed) stopped_ = true;
  }
  if (read_control->failed) return std::nullopt;

  std::optional<PathNames> read;
  {
    // The inner block closes the list before the audit starts.
    OpenedInput input = platform_.OpenInput(list);
    if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kPathNamesList, input.status)) {
      PrintError(
          AuditError{list, std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)});
      return std::nullopt;
    }
    read = ReadPathNamesList(*input.file);
  }
  if (!read || read->too_long) {
    PrintError(AuditError{list, (read ? "holds a path too long" : "cannot be read") +
                                    TabulonEndsWith(RunOutcome::kPathNamesListUnreadable)});
    return std::nullopt;
  }
  const PathNames names = directory ? FromDirectory(*read, *directory) : *read;
  // The order matters: output_base is tested before it is dereferenced, and PathsOfSet below
  // relies on it being set.
  if (names.directories.empty() || !names.output_base || !HasBaseName(*names.output_base)) {
    PrintError(AuditError{list,
                          "names no directory or no output base path with a name; tabulon prints "
                          "its usage message and " +
                              EndsWithStatus(RunOutcome::kUsageError)});
    return std::nullopt;
  }
  // Compared by file identity, not by name, so another path to the same file is caught as well.
  // This comes before AuditArea, so such an area is not audited at all.
  if (read_control->identity &&
      IsFileOfSet(platform_, *read_control->identity, PathsOfSet(*names.output_base))) {
    PrintError(AuditError{list, "the control file is a file of the set that this area writes" +
                                    TabulonEndsWith(RunOutcome::kControlFileIsOutput)});
    return std::nullopt;
  }
  FindingReport findings = NewReport();
  ObservedSink sink(findings, observer);
  AreaReport report = AuditArea(names, read_control->settings, platform_, sink);
  if (report.error) {
    PrintError(*report.error);
    return std::nullopt;
  }
  // An area that formats no description tells nothing of the rules.
  if (report.used->texts > 0) {
    read_control->used->Add(*report.used);
    ++read_control->areas;
  }
  const std::string tally = PrintFindings(findings);
  const AreaCounts& counts = report.counts;
  auto count = [](std::size_t n) { return std::to_string(n); };
  Print("summary of @" + list + ": " + Count(counts.lines_read, "line", "lines") + " read from " +
        report.files_bbs + "; " + Count(counts.Listed(), "file", "files") +
        " listed: " + count(counts.found) + " found, " + count(counts.missing) + " missing, " +
        count(counts.excluded) + " excluded; " + Count(counts.headings, "heading", "headings") +
        "; " + Count(counts.unlisted, "file", "files") + " on disk not listed, " +
        count(counts.unlisted_excluded) + " excluded; " + tally + "\n");
  // A result means that the area was audited, with or without findings; nullopt means that it was
  // not, and the reason was printed when it first came up.
  return AreaAuditResult{report.catalogued};
}

// A rule can be called unused only after the areas have been read, so a call before the last
// AuditList would judge on too few. Control files that failed or served no area with descriptions
// are passed over.
void AuditSession::ReportRules() {
  for (const std::unique_ptr<ReadControl>& read : controls_) {
    if (read->failed || read->areas == 0) continue;
    const Settings& settings = read->settings;
    const std::size_t texts =
        settings.SkipDescLine.size() + settings.Replace.size() + settings.Highlight.size();
    // With no texts to look for, no rule can be unused, and a summary line would say nothing.
    if (texts == 0) continue;
    FindingReport report = NewReport();
    for (Finding& finding : read->audit->UnusedRules(settings, *read->used, read->areas)) {
      report.Add(std::move(finding));
    }
    const std::string tally = PrintFindings(report);
    Print("summary of the rules of " + read->path + ": " + Count(texts, "text", "texts") +
          " looked for in " + Count(read->areas, "area", "areas") + "; " + tally + "\n");
  }
}

}  // namespace tabulon
