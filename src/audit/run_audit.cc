#include "audit/run_audit.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "audit/area_audit.h"
#include "audit/control_audit.h"
#include "audit/finding.h"
#include "audit/run_ending.h"
#include "base/decimal.h"
#include "base/paths.h"
#include "base/version.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "format/set_paths.h"
#include "platform/console.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

constexpr std::string_view kUsage =
    "Usage: tabulon-audit [--ctl FILE] [--ignore CLASS]... @PathNamesList...\n";

struct Command {
  bool help = false;
  bool version = false;
  std::optional<std::string> control_file;
  std::set<FindingClass> ignored;
  std::vector<std::string> lists;  // the paths after "@"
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
    } else if (arg.starts_with("--ctl") && (arg.size() == 5 || arg[5] == '=')) {
      std::optional<std::string> file = value("--ctl");
      if (!file || file->empty()) return "--ctl needs a file";
      command.control_file = std::move(*file);
    } else if (arg.starts_with("--ignore") && (arg.size() == 8 || arg[8] == '=')) {
      std::optional<std::string> name = value("--ignore");
      if (!name) return "--ignore needs a finding class";
      std::optional<FindingClass> id = FindingClassNamed(*name);
      if (!id) return "unknown finding class '" + *name + "'";
      command.ignored.insert(*id);
    } else if (arg.size() > 1 && arg[0] == '@') {
      command.lists.push_back(arg.substr(1));
    } else if (arg == "@") {
      return "\"@\" names no PathNamesList";
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  if (!command.help && !command.version && command.lists.empty()) {
    return "no @PathNamesList given";
  }
  return std::nullopt;
}

std::string HelpText() {
  std::string text(kUsage);
  text +=
      "Tells what a run of tabulon on each area will leave out without a word,\n"
      "one finding a line, \"PATH:LINE: warning: TEXT [CLASS]\", and a summary\n"
      "per area. It reads what tabulon reads and writes nothing.\n"
      "\n"
      "  --ctl FILE      read the control file FILE, not tabulon.ctl beside\n"
      "                  this program\n"
      "  --ignore CLASS  leave the findings of CLASS out of the report and the\n"
      "                  exit status; may be given again\n"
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
  // Prints the findings not ignored; returns how many were ignored.
  std::size_t PrintFindings(const std::vector<Finding>& findings, std::size_t& printed);
  std::string Tally(std::size_t printed, std::size_t ignored) const;

  // The settings of the control file, its findings printed; false when it
  // cannot be read.
  bool ReadSettings(Settings& settings);
  void AuditList(const std::string& list, const Settings& settings);

  Platform& platform_;
  Console& console_;
  const Command& command_;
  int status_ = kAuditClean;
  // The control file read, when there is one: the run refuses it when it is
  // a file of its set.
  std::optional<FileIdentity> control_file_;
};

std::size_t Audit::PrintFindings(const std::vector<Finding>& findings, std::size_t& printed) {
  std::size_t ignored = 0;
  printed = 0;
  for (const Finding& finding : findings) {
    if (command_.ignored.count(finding.id) != 0) {
      ++ignored;
      continue;
    }
    Print(FormatFinding(finding) + "\n");
    ++printed;
  }
  if (printed > 0 && status_ == kAuditClean) status_ = kAuditFindings;
  return ignored;
}

std::string Audit::Tally(std::size_t printed, std::size_t ignored) const {
  std::string text = Plural(static_cast<std::int64_t>(printed), "finding", "findings");
  if (ignored > 0) text += " (" + std::to_string(ignored) + " ignored)";
  return text;
}

bool Audit::ReadSettings(Settings& settings) {
  std::string path;
  if (command_.control_file) {
    path = *command_.control_file;
  } else {
    // The control file of the tabulon installed beside this program.
    std::optional<std::string> self = platform_.ExecutablePath();
    if (!self) {
      PrintError(AuditError{"tabulon.ctl",
                            "cannot be found: the system does not tell the path of this program; "
                            "tabulon, not knowing its own, " +
                                EndsWithStatus(RunOutcome::kExecutablePathUnknown)});
      return false;
    }
    PathParts parts = SplitPath(*self);
    path = JoinPath(parts.drive, parts.directory, "tabulon", "ctl");
  }
  ControlAudit audit(path);
  OpenedInput input = platform_.OpenInput(path);
  if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kControlFile, input.status)) {
    PrintError(
        AuditError{path, std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)});
    return false;
  }
  std::vector<Finding> findings;
  if (input.status == OpenedInput::Status::kOk) {
    control_file_ = input.identity;
  } else if (command_.control_file) {
    // The file asked for is missing; the run itself would take the defaults.
    PrintError(AuditError{path, std::string(OpeningFailure(input.status))});
    return false;
  } else {
    findings.push_back(Finding{FindingClass::kNoControlFile, path, 0,
                               "not found; tabulon uses the default of every setting"});
  }
  // The reader's messages come to the audit through its observer.
  if (!ReadControlFile(
          input.file.get(), settings, [](std::string_view) {}, &audit)) {
    PrintError(
        AuditError{path, "cannot be read" + TabulonEndsWith(RunOutcome::kControlFileUnreadable)});
    return false;
  }
  if (input.file != nullptr) findings = audit.Finish(settings);
  std::size_t printed = 0;
  std::size_t ignored = PrintFindings(findings, printed);
  Print("summary of " + path + ": " +
        Plural(static_cast<std::int64_t>(audit.LinesRead()), "line", "lines") + " read; " +
        Tally(printed, ignored) + "\n");
  return true;
}

void Audit::AuditList(const std::string& list, const Settings& settings) {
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
  const PathNames& names = *read;
  if (names.directories.empty() || !names.output_base || !HasBaseName(*names.output_base)) {
    PrintError(AuditError{list,
                          "names no directory or no output base path with a name; tabulon prints "
                          "its usage message and " +
                              EndsWithStatus(RunOutcome::kUsageError)});
    return;
  }
  if (control_file_ && IsFileOfSet(platform_, *control_file_, PathsOfSet(*names.output_base))) {
    PrintError(AuditError{list, "the control file is a file of the set that this area writes" +
                                    TabulonEndsWith(RunOutcome::kControlFileIsOutput)});
    return;
  }
  AreaReport report = AuditArea(names, settings, platform_);
  if (report.error) {
    PrintError(*report.error);
    return;
  }
  std::size_t printed = 0;
  std::size_t ignored = PrintFindings(report.findings, printed);
  const AreaCounts& counts = report.counts;
  auto count = [](std::size_t n) { return std::to_string(n); };
  Print("summary of @" + list + ": " +
        Plural(static_cast<std::int64_t>(counts.lines_read), "line", "lines") + " read from " +
        report.files_bbs + "; " +
        Plural(static_cast<std::int64_t>(counts.Listed()), "file", "files") +
        " listed: " + count(counts.found) + " found, " + count(counts.missing) + " missing, " +
        count(counts.excluded) + " excluded; " +
        Plural(static_cast<std::int64_t>(counts.unlisted), "file", "files") +
        " on disk not listed, " + count(counts.unlisted_excluded) + " excluded; " +
        Tally(printed, ignored) + "\n");
}

int Audit::Execute() {
  Settings settings;
  if (ReadSettings(settings)) {
    for (const std::string& list : command_.lists) AuditList(list, settings);
  }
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
