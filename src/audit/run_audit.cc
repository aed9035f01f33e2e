/*
 * Turns a command line into an audit and its exit status. ParseCommand fills a Command or returns
 * an error text, and Execute hands the areas named to one AuditSession in the order given. That
 * session gathers everything across the areas, so the exit status is taken from its verdict after
 * the last one. An argument that cannot be used is reported and the next one still tried, unless
 * the session has stopped.
 */
#include "audit/run_audit.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/command_line.h"
#include "findings/audit_session.h"
#include "findings/finding.h"
#include "night/board_areas.h"
#include "night/board_file.h"
#include "platform/console.h"

namespace tabulon {
namespace {

constexpr std::string_view kName = "tabulon-audit";
constexpr std::string_view kForms[] = {"[OPTION]... @PathNamesList...",
                                       "[OPTION]... LIST_DIRECTORY..."};
// Used for the help text only: ParseCommand matches the option names by itself, so a new option
// has to be added in both places.
constexpr OptionHelp kOptions[] = {
    {"--ctl FILE", "read the control file FILE, not tabulon.ctl beside\nthis program"},
    {"--ignore CLASS",
     "leave the findings of CLASS out of the report and the\nexit status; may be given again"},
    {"--all",
     "print every finding; without it, more than ten of one\nclass in one file or area are "
     "told as one group"},
    kColourOption,
};

// An argument naming areas: a PathNamesList after "@", or a directory of
// them.
struct AreasArgument {
  std::string path;
  bool directory = false;
};

// Complete only when ParseCommand returns no error. A repeated --ctl or --color replaces the
// earlier value, while --ignore and the areas add up.
struct Command {
  bool help = false;
  bool version = false;
  bool every_finding = false;
  ColourChoice colour = ColourChoice::kAuto;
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
      // "--ctl=x.ctl" has "=" at index 5 and gives "x.ctl". The other form moves i on, so the loop
      // does not read the value again as an argument of its own; it takes the next argument even
      // when that begins with "-".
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
    } else if (arg.starts_with("--color") && (arg.size() == 7 || arg[7] == '=')) {
      std::optional<std::string> when = value("--color");
      if (!when) return "--color needs auto, always or never";
      std::optional<ColourChoice> choice = ColourChoiceNamed(*when);
      if (!choice) return ColourChoiceError(*when);
      command.colour = *choice;
    } else if (arg.starts_with("--ignore") && (arg.size() == 8 || arg[8] == '=')) {
      std::optional<std::string> name = value("--ignore");
      if (!name) return "--ignore needs a finding class";
      // One name may stand for several classes, and all of them are ignored.
      std::vector<FindingClass> ids = FindingClassesNamed(*name);
      if (ids.empty()) return "unknown finding class '" + *name + "'";
      command.ignored.insert(command.ignored.end(), ids.begin(), ids.end());
    } else if (arg.size() > 1 && arg[0] == '@') {
      command.areas.push_back(AreasArgument{arg.substr(1), false});
    } else if (arg == "@") {
      return "\"@\" names no PathNamesList";
    } else if (arg.empty() || arg[0] == '-') {
      return UnknownOption(arg);
    } else {
      command.areas.push_back(AreasArgument{arg, true});
    }
  }
  // Checked after the loop, as --help or --version may come anywhere and needs no area.
  if (!command.help && !command.version && command.areas.empty()) {
    return "no @PathNamesList or LIST_DIRECTORY given";
  }
  return std::nullopt;
}

std::string AuditHelp() {
  std::string classes = "Finding classes:\n";
  for (const FindingClassInfo& info : FindingClasses()) {
    std::string name(info.name);
    // The texts line up in one column: a name of 8 bytes gets 10 blanks after it. The min keeps
    // the subtraction from wrapping around and leaves at least one blank after a name of 17 bytes
    // or more.
    classes += "  " + name + std::string(18 - std::min<std::size_t>(17, name.size()), ' ') +
               std::string(info.what) + "\n";
  }
  return HelpText(
      ProgramHelp{kName, kForms,
                  "Tells what a run of tabulon on each area will leave out without a word,\n"
                  "one finding a line, \"PATH:LINE: warning: TEXT [CLASS]\", and a summary\n"
                  "per area. It reads what tabulon reads and writes nothing. A LIST_DIRECTORY\n"
                  "gives every *.lst in it, each with AREA.ctl beside it as its control file\n"
                  "when there is one, and its relative paths taken from that directory.\n",
                  kOptions, classes,
                  "Exit status: 0 when nothing was found, 1 when there are findings, 2 when\n"
                  "an input cannot be read or on a usage error.\n"});
}

// kTrouble leaves the switch for the return below it, which also gives any value outside the
// enumeration the status for trouble.
int StatusOf(AuditVerdict verdict) {
  switch (verdict) {
    case AuditVerdict::kClean:
      return kAuditClean;
    case AuditVerdict::kFindings:
      return kAuditFindings;
    case AuditVerdict::kTrouble:
      break;
  }
  return kAuditTrouble;
}

int Execute(const Command& command, Platform& platform, Console& console) {
  AuditSession session(
      platform, [&console](std::string_view text) { console.Print(text); },
      AuditOptions{
          command.ignored, command.every_finding, command.control_file,
          ColourOn(command.colour, platform) ? ReportColour::kColoured : ReportColour::kPlain});
  for (const AreasArgument& argument : command.areas) {
    // Asked before each argument, and again before each area of a directory, so that a stopped
    // session is given no more lists.
    if (session.Stopped()) break;
    if (!argument.directory) {
      // A list given with "@" goes in with neither a control file of its own nor a directory; only
      // areas found in a LIST_DIRECTORY have these.
      session.AuditList(argument.path, std::nullopt, std::nullopt);
      continue;
    }
    BoardAreas found = ReadBoardAreas(platform, argument.path);
    if (found.listing != DirectoryListing::Status::kOk) {
      session.PrintError(
          AuditError{argument.path,
                     found.listing == DirectoryListing::Status::kMissing
                         ? "is no directory (a PathNamesList is given as @" + argument.path + ")"
                         : "the directory cannot be read"});
      continue;
    }
    if (found.areas.empty()) {
      session.PrintError(AuditError{argument.path, "holds no PathNamesList (no *.lst)"});
      continue;
    }
    // The board file's errors are told, and its areas audited as the board
    // would take them.
    if (found.board.status == BoardFileOutcome::Status::kUnreadable) {
      session.PrintError(
          AuditError{found.board_path, "cannot be read; tabulon-board runs no area"});
    }
    // The line number is joined to the path, since AuditError has no field for it: the error
    // prints as "path:line: error: text".
    for (const BoardFileError& error : found.board.reading.errors) {
      session.PrintError(
          AuditError{found.board_path + ":" + std::to_string(error.line), error.text});
    }
    for (const BoardArea& area : found.areas) {
      if (session.Stopped()) break;
      std::optional<AreaControl> control;
      // An area without a control file of its own leaves this empty, and the session is told so by
      // nullopt.
      if (area.control) control = AreaControl{*area.control, true};
      session.AuditList(area.list, control, argument.path);
    }
  }
  // Comes once, after the last area and also when the session stopped early, and before the
  // verdict is read.
  session.ReportRules();
  return StatusOf(session.Verdict());
}

}  // namespace

int RunAudit(const std::vector<std::string>& args, Platform& platform) {
  // A report that cannot be written is an output lost.
  return RunProgram(platform, kAuditStatuses, [&](Console& console) {
    Command command;
    // The error is looked at before the flags, so "--help --nope" is a usage error and not a call
    // for help. With both --help and --version, only the help is printed.
    if (std::optional<std::string> error = ParseCommand(args, command)) {
      console.PrintError(UsageErrorText(kName, *error));
      return kAuditTrouble;
    }
    if (command.help) {
      console.Print(AuditHelp());
      return kAuditClean;
    }
    if (command.version) {
      console.Print(VersionText(kName));
      return kAuditClean;
    }
    return Execute(command, platform, console);
  });
}

}  // namespace tabulon
