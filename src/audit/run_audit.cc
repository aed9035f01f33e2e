#include "audit/run_audit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "base/decimal.h"
#include "base/paths.h"
#include "base/version.h"
#include "catalogue/area_directory.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "findings/area_audit.h"
#include "findings/control_audit.h"
#include "findings/finding.h"
#include "findings/run_ending.h"
#include "format/set_paths.h"
#include "platform/console.h"
#include "platform/system_paths.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

constexpr std::string_view kUsage =
    "Usage: tabulon-audit [--ctl FILE] [--ignore CLASS]... [--all] @PathNamesList...\n"
    "       tabulon-audit [--ctl FILE] [--ignore CLASS]... [--all] LIST_DIRECTORY...\n";

// An argument naming areas: a PathNamesList after "@", or a directory of
// them.
struct AreasArgument {
  std::string path;
  bool directory = false;
};

struct Command {
  bool help = false;
  bool version = false;
  bool every_finding = false;
  std::optional<std::string> control_file;
  std::vector<FindingClass> ignored;
  std::vector<AreasArgument> areas;
};

// Reads the command line; the error for a usage error.
std::optional<std::string> ParseCommand(const std::vector<std::string>& args, Command& command) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option's value: after "=" or in the next argument.
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (arg.size() > option.size() && arg[option.size()] == '=') {
        return arg.substr(option.size() + 1);
      }
      if (arg.size() == option.size() && i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (arg == "--help") {
      command.help = true;
    } else if (arg == "--version") {
      command.version = true;
    } else if (arg == "--all") {
      command.every_finding = true;
    } else if (arg.starts_with("--ctl") && (arg.size() == 5 || arg[5] == '=')) {
      std::optional<std::string> file = value("--ctl");
      if (!file || file->empty()) return "--ctl needs a file";
      command.control_file = std::move(*file);
    } else if (arg.starts_with("--ignore") && (arg.size() == 8 || arg[8] == '=')) {
      std::optional<std::string> name = value("--ignore");
      if (!name) return "--ignore needs a finding class";
      std::vector<FindingClass> ids = FindingClassesNamed(*name);
      if (ids.empty()) return "unknown finding class '" + *name + "'";
      command.ignored.insert(command.ignored.end(), ids.begin(), ids.end());
    } else if (arg.size() > 1 && arg[0] == '@') {
      command.areas.push_back(AreasArgument{arg.substr(1), false});
    } else if (arg == "@") {
      return "\"@\" names no PathNamesList";
    } else if (arg.empty() || arg[0] == '-') {
      return "unknown argument '" + arg + "'";
    } else {
      command.areas.push_back(AreasArgument{arg, true});
    }
  }
  if (!command.help && !command.version && command.areas.empty()) {
    return "no @PathNamesList or LIST_DIRECTORY given";
  }
  return std::nullopt;
}

std::string HelpText() {
  std::string text(kUsage);
  text +=
      "Tells what a run of tabulon on each area will leave out without a word,\n"
      "one finding a line, \"PATH:LINE: warning: TEXT [CLASS]\", and a summary\n"
      "per area. It reads what tabulon reads and writes nothing. A LIST_DIRECTORY\n"
      "gives every *.lst in it, each with AREA.ctl beside it as its control file\n"
      "when there is one, and its relative paths taken from that directory.\n"
      "\n"
      "  --ctl FILE      read the control file FILE, not tabulon.ctl beside\n"
      "                  this program\n"
      "  --ignore CLASS  leave the findings of CLASS out of the report and the\n"
      "                  exit status; may be given again\n"
      "  --all           print every finding; without it, more than ten of one\n"
      "                  class in one file or area are told as one group\n"
      "  --help          show this help and exit\n"
      "  --version       show the version and exit\n"
      "\n"
      "Finding classes:\n";
  for (const FindingClassInfo& info : FindingClasses()) {
    std::string name(info.name);
    text += "  " + name + std::string(18 - std::min<std::size_t>(17, name.size()), ' ') +
            std::string(info.what) + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 when nothing was found, 1 when there are findings, 2 when\n"
      "an input cannot be read or on a usage error.\n";
  return text;
}

std::string Count(std::size_t count, std::string_view one, std::string_view many) {
  return Plural(static_cast<std::int64_t>(count), one, many);
}

// A control file as the audit read it, and what the areas read with it
// made of its rules.
struct ReadControl {
  std::string path;
  Settings settings;
  std::unique_ptr<ControlAudit> audit;
  std::optional<FileIdentity> identity;  // when there is a file
  std::optional<RulesUsed> used;
  std::size_t areas = 0;
  bool failed = false;  // it cannot be read: its areas go unaudited
};

class Audit {
 public:
  Audit(Platform& platform, Console& console, const Command& command)
      : platform_(platform), console_(console), command_(command) {}

  int Execute();

 private:
  void Print(std::string_view text) { console_.Print(text); }
  void PrintError(const AuditError& error) {
    Print(FormatError(error) + "\n");
    status_ = kAuditTrouble;
  }
  // A report of every finding streams.
  FindingReport NewReport() {
    return FindingReport(command_.ignored, command_.every_finding,
                         [this](std::string_view text) { Print(text); });
  }
  // Prints the report's findings; returns its tally: "N findings (M ignored)".
  std::string PrintFindings(const FindingReport& report);

  // The path of the control file of this program's tabulon, or nullopt
  // (with its error printed) when it cannot be told.
  std::optional<std::string> DefaultControlFile();
  // The control file at path, read and reported the first time it is
  // asked for.
  ReadControl& ControlFile(const std::string& path, bool asked_for);
  void AuditList(const std::string& list, const std::optional<std::string>& control_file,
                 const std::optional<std::string>& directory);
  // The findings of the rules of each control file read, over its areas.
  void ReportRules();

  Platform& platform_;
  Console& console_;
  const Command& command_;
  int status_ = kAuditClean;
  // The control files read, in the order they were first read.
  std::vector<std::unique_ptr<ReadControl>> controls_;
  // The audit ends at a default control file that cannot be read.
  bool stopped_ = false;
};

std::string Audit::PrintFindings(const FindingReport& report) {
  Print(report.Text());
  if (report.Count() > 0 && status_ == kAuditClean) status_ = kAuditFindings;
  std::string text = Count(report.Count(), "finding", "findings");
  if (report.Ignored() > 0) text += " (" + std::to_string(report.Ignored()) + " ignored)";
  return text;
}

std::optional<std::string> Audit::DefaultControlFile() {
  if (command_.control_file) return *command_.control_file;
  // The control file of the tabulon installed beside this program.
  std::optional<std::string> self = platform_.ExecutablePath();
  if (!self) {
    PrintError(AuditError{"tabulon.ctl",
                          "cannot be found: the system does not tell the path of this program; "
                          "tabulon, not knowing its own, " +
                              EndsWithStatus(RunOutcome::kExecutablePathUnknown)});
    return std::nullopt;
  }
  PathParts parts = SplitPath(*self, kSystemPathSyntax);
  return JoinPath(parts.drive, parts.directory, "tabulon", "ctl", kSystemPathSyntax);
}

ReadControl& Audit::ControlFile(const std::string& path, bool asked_for) {
  for (const std::unique_ptr<ReadControl>& read : controls_) {
    if (read->path == path) return *read;
  }
  controls_.push_back(std::make_unique<ReadControl>());
  ReadControl& read = *controls_.back();
  read.path = path;
  read.audit = std::make_unique<ControlAudit>(path);
  OpenedInput input = platform_.OpenInput(path);
  if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kControlFile, input.status)) {
    PrintError(
        AuditError{path, std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)});
    read.failed = true;
    return read;
  }
  FindingReport report = NewReport();
  if (input.status == OpenedInput::Status::kOk) {
    read.identity = input.identity;
  } else if (asked_for) {
    // The file asked for is missing; the run itself would take the defaults.
    PrintError(AuditError{path, std::string(OpeningFailure(input.status))});
    read.failed = true;
    return read;
  } else {
    report.Add(Finding{FindingClass::kNoControlFile, path, 0,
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
  if (input.file != nullptr) {
    for (Finding& finding : read.audit->Finish(read.settings)) report.Add(std::move(finding));
  }
  read.used.emplace(read.settings);
  const std::string tally = PrintFindings(report);
  Print("summary of " + path + ": " + Count(read.audit->LinesRead(), "line", "lines") + " read; " +
        tally + "\n");
  return read;
}

void Audit::AuditList(const std::string& list, const std::optional<std::string>& control_file,
                      const std::optional<std::string>& directory) {
  ReadControl* control = nullptr;
  if (control_file) {
    control = &ControlFile(*control_file, true);
  } else {
    std::optional<std::string> path = DefaultControlFile();
    if (!path) {
      stopped_ = true;
      return;
    }
    control = &ControlFile(*path, command_.control_file.has_value());
    if (control->failed) stopped_ = true;
  }
  if (control->failed) return;

  std::optional<PathNames> read;
  {
    OpenedInput input = platform_.OpenInput(list);
    if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kPathNamesList, input.status)) {
      PrintError(
          AuditError{list, std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)});
      return;
    }
    read = ReadPathNamesList(*input.file);
  }
  if (!read || read->too_long) {
    PrintError(AuditError{list, (read ? "holds a path too long" : "cannot be read") +
                                    TabulonEndsWith(RunOutcome::kPathNamesListUnreadable)});
    return;
  }
  const PathNames names = directory ? FromDirectory(*read, *directory) : *read;
  if (names.directories.empty() || !names.output_base || !HasBaseName(*names.output_base)) {
    PrintError(AuditError{list,
                          "names no directory or no output base path with a name; tabulon prints "
                          "its usage message and " +
                              EndsWithStatus(RunOutcome::kUsageError)});
    return;
  }
  if (control->identity &&
      IsFileOfSet(platform_, *control->identity, PathsOfSet(*names.output_base))) {
    PrintError(AuditError{list, "the control file is a file of the set that this area writes" +
                                    TabulonEndsWith(RunOutcome::kControlFileIsOutput)});
    return;
  }
  FindingReport findings = NewReport();
  AreaReport report = AuditArea(names, control->settings, platform_, findings);
  if (report.error) {
    PrintError(*report.error);
    return;
  }
  // An area that formats no description tells nothing of the rules.
  if (report.used->texts > 0) {
    control->used->Add(*report.used);
    ++control->areas;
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
}

void Audit::ReportRules() {
  for (const std::unique_ptr<ReadControl>& read : controls_) {
    if (read->failed || read->areas == 0) continue;
    const Settings& settings = read->settings;
    const std::size_t texts =
        settings.SkipDescLine.size() + settings.Replace.size() + settings.Highlight.size();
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

int Audit::Execute() {
  for (const AreasArgument& argument : command_.areas) {
    if (stopped_) break;
    if (!argument.directory) {
      AuditList(argument.path, std::nullopt, std::nullopt);
      continue;
    }
    AreaDirectory found = ListAreas(platform_, argument.path);
    if (found.status != DirectoryListing::Status::kOk) {
      PrintError(AuditError{argument.path, found.status == DirectoryListing::Status::kMissing
                                               ? "is no directory (a PathNamesList is given as @" +
                                                     argument.path + ")"
                                               : "the directory cannot be read"});
      continue;
    }
    if (found.areas.empty()) {
      PrintError(AuditError{argument.path, "holds no PathNamesList (no *.lst)"});
      continue;
    }
    for (const AreaList& area : found.areas) {
      if (stopped_) break;
      AuditList(area.list, area.control_file, argument.path);
    }
  }
  ReportRules();
  return status_;
}

}  // namespace

int RunAudit(const std::vector<std::string>& args, Platform& platform) {
  // A report that cannot be written is an output lost.
  return RunProgram(platform, kAuditStatuses, [&](Console& console) {
    Command command;
    if (std::optional<std::string> error = ParseCommand(args, command)) {
      console.Print("tabulon-audit: " + *error + "\n" + std::string(kUsage) +
                    "Try 'tabulon-audit --help' for more.\n");
      return kAuditTrouble;
    }
    if (command.help) {
      console.Print(HelpText());
      return kAuditClean;
    }
    if (command.version) {
      console.Print("tabulon-audit " + std::string(kProjectVersion) + "\n");
      return kAuditClean;
    }
    return Audit(platform, console, command).Execute();
  });
}

}  // namespace tabulon
