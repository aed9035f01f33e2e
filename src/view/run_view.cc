/*
 * Turns the arguments of tabulon-view into a check, a drawing, a browse or a written page, and
 * what came of it into an exit status. RunView has RunProgram supply the Console, ParseCommand
 * fills a Command from the arguments, and View::Execute branches on its action. Check, Draw and
 * Browse load the set through Read and ask for a mixed set before they report success; the HTML
 * and JSON pages go to RunHtml, with CheckSet as the checker. The flag browse_ decides which
 * stream Print uses, so it has to be set before the first message of a browse.
 */
#include "view/run_view.h"

#include <optional>
#include <string_view>

#include "base/command_line.h"
#include "base/decimal.h"
#include "pages/check_set.h"
#include "pages/html_command.h"
#include "platform/console.h"
#include "set/mixed_set.h"
#include "set/problem.h"
#include "set/set_file.h"
#include "view/draw_set.h"
#include "view/exit_status.h"

namespace tabulon {
namespace {

constexpr std::string_view kName = "tabulon-view";

// The exit status of a page that came to outcome.
int StatusOf(PageOutcome outcome) {
  // The switch has no default; kTrouble breaks out to the return below it, so that the function
  // returns a status on each path.
  switch (outcome) {
    case PageOutcome::kWritten:
      return kViewSuccess;
    case PageOutcome::kRefused:
      return kViewFailure;
    case PageOutcome::kTrouble:
      break;
  }
  return kViewTrouble;
}

// The usage forms for the help text. ParseCommand does not read them, so a new option has to be
// added here, in kOptions and in its loop.
constexpr std::string_view kForms[] = {
    "--check BASE",
    "BASE [--page P] [--select K] [--color=WHEN | --no-color]",
    "--html BASE [--title TEXT] [-o FILE] [--force]",
    "--json BASE [--title TEXT] [-o FILE] [--force]",
    "--browse BASE",
};
constexpr OptionHelp kOptions[] = {
    {"--check",
     "check that the files agree with one another and with their\n"
     "formats; each problem is a line \"FILE:LINE: error: ...\" or\n"
     "\"FILE:LINE: warning: ...\", and a summary line follows"},
    {"--page P", "draw page P (from 1); without it the page of file K, or page 1"},
    {"--select K",
     "draw file K (from 1) as selected, its info line and description\n"
     "below the page; without it the first file of the page"},
    kColourOption,
    {"--no-color", "draw in plain text, without colours: --color=never"},
    {"--html", "write the whole area as one HTML page, to standard output"},
    {"--json",
     "write the set as JSON (its schema in tabulon-view(1)), to\n"
     "standard output; --title, -o and --force as for --html"},
    {"--title TEXT", "the page's title; without it the base name of BASE"},
    {"-o FILE",
     "write the page to FILE, put in place whole when complete; -o -\n"
     "writes it to standard output"},
    {"--force", "write the page of a set that has errors too"},
    {"--browse",
     "show the set full-screen and move through it as a caller does:\n"
     "arrows, Page Up/Down, Home/End move, Space tags, / finds a\n"
     "name by its start, q or Escape quits"},
};

std::string ViewHelp() {
  return HelpText(
      ProgramHelp{kName, kForms,
                  "Checks, draws or browses the three files that tabulon writes for the board's\n"
                  "file selector: BASE.nmf, BASE.str and BASE.dsk (an extension of BASE is\n"
                  "replaced), or writes them as one web page.\n",
                  kOptions, "",
                  "Exit status: 0 consistent (warnings at most), drawn, browsed, or the page\n"
                  "written; 1 inconsistent (an error found; --html then writes no page), or the\n"
                  "page or file cannot be drawn; 2 a file cannot be read, the page cannot be\n"
                  "written, --browse without a terminal, or a usage error; 128+N --browse ended\n"
                  "by signal N.\n"});
}

// What ParseCommand makes of the arguments. An untouched Command means a drawing in automatic
// colour. There is no action for --json: it shares kHtml and differs by page.json.
struct Command {
  enum class Action { kCheck, kDraw, kBrowse, kHtml, kHelp, kVersion };
  Action action = Action::kDraw;
  std::string base;
  DrawOptions draw;
  ColourChoice colour = ColourChoice::kAuto;
  HtmlCommand page;
};

// Reads the command line into command; the error of a usage error. The
// first --help or --version among the arguments wins over all the others.
std::optional<std::string> ParseCommand(const std::vector<std::string>& args, Command& command) {
  // A pass of its own, before any other argument is judged, so that a faulty command line still
  // gets its help: "--bogus --version --help" prints the version. It does not know which arguments
  // are values, so "--title --help" prints the help too.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "--version") {
      command.action = arg == "--help" ? Command::Action::kHelp : Command::Action::kVersion;
      return std::nullopt;
    }
  }
  // These four hold options as the user gave them, so that an error can quote them. Conflicts
  // between them and the action are judged after the loop, because the options may come in any
  // order.
  std::optional<std::string> action;         // --check, --browse, --html or --json
  std::optional<std::string> draw_option;    // the first one given
  std::optional<std::string> page_option;    // the first one given
  std::optional<std::string> colour_option;  // --color or --no-color
  bool have_base = false;
  auto twice = [](std::string_view option) {
    // Appended, not joined with +: g++ 12 at -O3 takes the joined form for
    // an overlapping copy.
    std::string text = "'";
    text.append(option).append("' given twice");
    return text;
  };
  // The index is needed because options with a separate value step i past it; otherwise the value
  // would be read as a BASE or an option.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--check" || arg == "--browse" || arg == "--html" || arg == "--json") {
      if (action) {
        return *action == arg ? twice(arg)
                              : "'" + *action + "' and '" + arg + "' do not go together";
      }
      action = arg;
      // A second action has been turned away above, so this assignment runs once at most and
      // cannot undo an earlier --json.
      command.page.json = arg == "--json";
    } else if (arg == "--force") {
      if (command.page.force) return twice(arg);
      command.page.force = true;
      if (!page_option) page_option = arg;
    } else if (arg == "--title" || arg == "-o") {
      // A reference to the field itself, so that one branch tests, fills and reports both options.
      // An optional also tells an empty value that was given from none, which keeps the "given
      // twice" test right for it.
      std::optional<std::string>& value = arg == "-o" ? command.page.output : command.page.title;
      if (value) return twice(arg);
      if (i + 1 == args.size()) return arg + " needs a value";
      // Takes the next argument whatever it starts with: "--title -Files-" sets the title
      // "-Files-".
      value = args[++i];
      if (!page_option) page_option = arg;
    } else if (arg == "--no-color" || arg == "--color" || arg.starts_with("--color=")) {
      // Cuts off "=WHEN", so that "--color=never" and "--color never" count as the same option.
      // Without an "=" find gives npos and substr keeps the whole argument.
      const std::string option = arg.substr(0, arg.find('='));
      if (colour_option) {
        return *colour_option == option
                   ? twice(option)
                   : "'" + *colour_option + "' and '" + option + "' do not go together";
      }
      colour_option = option;
      if (arg == "--no-color") {
        command.colour = ColourChoice::kNever;
      } else {
        if (arg == "--color" && i + 1 == args.size()) return "--color needs auto, always or never";
        // The 8 is the length of "--color=": "--color=yes" leaves "yes". The separate form takes
        // the next argument, which the line above has made sure of.
        const std::string when = arg == "--color" ? args[++i] : arg.substr(8);
        std::optional<ColourChoice> choice = ColourChoiceNamed(when);
        if (!choice) return ColourChoiceError(when);
        command.colour = *choice;
      }
      if (!draw_option) draw_option = option;
    } else if (arg == "--page" || arg == "--select") {
      std::optional<std::int64_t>& value =
          arg == "--page" ? command.draw.page : command.draw.select;
      if (value) return twice(arg);
      if (i + 1 == args.size()) return arg + " needs a number";
      // Looks at the value before i moves on, so that the error can quote it. The number is not
      // held against the set here, as no file has been read yet; a page that is not there fails in
      // DrawSet.
      std::optional<std::int32_t> number = ParseDecimal(args[i + 1]);
      if (!number) return arg + " needs a number, not '" + args[i + 1] + "'";
      ++i;
      value = *number;
      if (!draw_option) draw_option = arg;
    } else if (!arg.empty() && arg[0] != '-') {
      if (have_base) return "one BASE only, not '" + command.base + "' and '" + arg + "'";
      have_base = true;
      command.base = arg;
    } else {
      // Besides unknown options, an empty argument and a lone "-" end here, since neither passes
      // as a BASE.
      return UnknownOption(arg);
    }
  }
  // The first of the final tests, so a lone "--check" is told of the lacking BASE. The tests below
  // it then judge which options go together.
  if (!have_base) return "no BASE given";
  if (action && draw_option) {
    return "'" + *draw_option + "' draws a page and does not go with '" + *action + "'";
  }
  // Without an action the command is a drawing, so "AREA --title a" is refused as "--check AREA
  // --force" is.
  if (page_option && (!action || (*action != "--html" && *action != "--json"))) {
    return "'" + *page_option + "' goes with --html or --json only";
  }
  // The names were matched in the loop, so what is left for the last branch is --html or --json.
  command.action = !action                 ? Command::Action::kDraw
                   : *action == "--check"  ? Command::Action::kCheck
                   : *action == "--browse" ? Command::Action::kBrowse
                                           : Command::Action::kHtml;
  command.page.base = command.base;
  return std::nullopt;
}

// One run of the program. It borrows the platform, the console and the terminal, which have to
// outlive it; the terminal may be null, and Browse tests for that.
class View {
 public:
  View(Platform& platform, Console& console, BrowseTerminal* terminal)
      : platform_(platform), console_(console), terminal_(terminal) {}

  int Execute(const std::vector<std::string>& args);

 private:
  // Prints a message: on standard output, but on standard error for
  // --browse, whose standard output holds the tagged names alone.
  void Print(std::string_view text) { browse_ ? console_.PrintError(text) : console_.Print(text); }
  // Reads the file at path into bytes. When it cannot, prints lead and why,
  // and returns false.
  bool Read(const std::string& path, std::string& bytes, std::string_view lead = "");
  // Whether the set is mixed (set/mixed_set.h); prints why when it is.
  bool Mixed(const SetPaths& paths);
  int Check(const SetPaths& paths);
  int Draw(const SetPaths& paths, const DrawOptions& options);
  int Browse(const std::string& base, const SetPaths& paths);

  Platform& platform_;
  Console& console_;
  BrowseTerminal* terminal_;
  bool browse_ = false;  // the command is --browse
};

bool View::Read(const std::string& path, std::string& bytes, std::string_view lead) {
  // ReadSetFile gives an error text or nothing; the text is printed here, so callers just return
  // their status.
  std::optional<std::string> error = ReadSetFile(platform_, path, bytes);
  if (error) Print(std::string(lead) + *error + "\n\n");
  return !error;
}

bool View::Mixed(const SetPaths& paths) {
  std::optional<std::string> mixed = MixedSetMessage(platform_, paths);
  if (mixed) Print(paths.lock + ": " + *mixed + "\n\n");
  return mixed.has_value();
}

int View::Check(const SetPaths& paths) {
  // Goes out before the first read, so that it stands above the message of a file that cannot be
  // read.
  Print("checking " + paths.names + ", " + paths.pages + ", " + paths.descriptions + "..\n");
  std::string names, pages, descriptions;
  // The || stops at the first file that fails: one message is printed and the later files are not
  // tried.
  if (!Read(paths.names, names) || !Read(paths.pages, pages) ||
      !Read(paths.descriptions, descriptions)) {
    return kViewTrouble;
  }
  CheckResult result = CheckSet(SetBytes{names, pages, descriptions}, paths);
  // A mixed set is told first: the problems below may all come of it.
  std::optional<std::string> mixed = MixedSetMessage(platform_, paths);
  if (mixed) Print(paths.lock + ": error: " + *mixed + "\n");
  for (const Problem& problem : result.problems) Print(FormatProblem(problem, paths) + "\n");
  ProblemCounts counts = CountProblems(result.problems);
  // Counted by hand, as the mixed set is not among result.problems. Without this, files that
  // happen to agree would be reported as consistent.
  if (mixed) ++counts.errors;
  if (counts.errors > 0) {
    Print(std::string(kCheckResultMark) + counts.Text() + " found\n");
    return kViewFailure;
  }
  std::string consistent = std::string(kCheckResultMark) + std::to_string(result.files) +
                           " file(s) on " + std::to_string(result.pages) + " page(s), consistent";
  // Warnings do not change the status, but they are added to the line: "consistent; 0 error(s), 1
  // warning(s)".
  Print(consistent + (counts.warnings > 0 ? "; " + counts.Text() : "") + "\n");
  return kViewSuccess;
}

int View::Draw(const SetPaths& paths, const DrawOptions& options) {
  std::string pages, descriptions;
  if (!Read(paths.pages, pages) || !Read(paths.descriptions, descriptions)) {
    return kViewTrouble;
  }
  if (Mixed(paths)) return kViewFailure;
  // The names stay empty because DrawSet reads the pages and descriptions alone; a missing name
  // list therefore does not stop a drawing.
  DrawResult result = DrawSet(SetBytes{"", pages, descriptions}, paths, options);
  if (!result.ok) {
    Print(result.text + "\n\n");
    return kViewFailure;
  }
  Print(result.text);
  return kViewSuccess;
}

int View::Browse(const std::string& base, const SetPaths& paths) {
  // Has to come before any Print below, or messages would mix with the tagged names on standard
  // output.
  browse_ = true;
  if (terminal_ == nullptr) {
    Print("--browse is not in this build of tabulon-view: it was built without ncurses\n\n");
    return kViewTrouble;  // as for an option it does not know
  }
  // An empty string means the terminal is there. It is asked for before the files are read, so
  // without a terminal the set is left untouched.
  std::string absent = terminal_->Open();
  if (!absent.empty()) {
    Print("--browse needs a terminal: " + absent + "\n\n");
    return kViewTrouble;
  }
  std::string names, pages, descriptions;
  if (!Read(paths.names, names) || !Read(paths.pages, pages) ||
      !Read(paths.descriptions, descriptions)) {
    return kViewTrouble;
  }
  if (Mixed(paths)) return kViewFailure;
  BrowserOpening opening = Browser::Open(SetBytes{names, pages, descriptions}, paths, base);
  if (!opening.browser) {
    Print(opening.error + "\n\n");
    return kViewFailure;
  }
  BrowseEnd end = terminal_->Run(*opening.browser);
  switch (end.how) {
    case BrowseEnd::How::kQuit: {
      // The terminal is as it was by now.
      std::string tagged;
      for (const std::string& name : opening.browser->TaggedNames()) tagged += name + "\n";
      // Calls the console directly, since Print would send the names to standard error now that
      // browse_ is set. With nothing tagged, nothing is written.
      if (!tagged.empty()) console_.Print(tagged);
      return kViewSuccess;
    }
    case BrowseEnd::How::kSignal:
      // Signal 15 gives 128 + 15 = 143, as a shell reports it.
      return kViewSignal + end.signal;
    case BrowseEnd::How::kError:
      break;
  }
  Print(end.error + "\n\n");
  // Memory that ran out while browsing ends the program as it does anywhere.
  if (end.error + "\n" == kOutOfMemoryLine) return kViewStatuses.out_of_memory;
  return kViewFailure;
}

int View::Execute(const std::vector<std::string>& args) {
  Command parsed;
  if (std::optional<std::string> error = ParseCommand(args, parsed)) {
    // Straight to standard error: browse_ is still false here, even when --browse was among the
    // arguments, so Print would choose standard output.
    console_.PrintError(UsageErrorText(kName, *error));
    return kViewTrouble;
  }
  const Command* command = &parsed;
  switch (command->action) {
    case Command::Action::kHelp:
      Print(ViewHelp());
      return kViewSuccess;
    case Command::Action::kVersion:
      Print(VersionText(kName));
      return kViewSuccess;
    case Command::Action::kCheck:
      return Check(PathsOfSet(command->base));
    case Command::Action::kBrowse:
      return Browse(command->base, PathsOfSet(command->base));
    case Command::Action::kHtml:
      // RunHtml does the reading and writing itself. The lambda hands it just the problems of
      // CheckSet, so a page is judged by the same rules as --check.
      return StatusOf(RunHtml(
          command->page,
          [](const SetBytes& set, const SetPaths& paths) { return CheckSet(set, paths).problems; },
          platform_, console_, ""));
    case Command::Action::kDraw:
      break;
  }
  // Works on a copy, as the command is const here. The colour is settled this late because it
  // depends on the platform as well as on the option.
  DrawOptions draw = command->draw;
  draw.colour = ColourOn(command->colour, platform_);
  return Draw(PathsOfSet(command->base), draw);
}

}  // namespace

int RunView(const std::vector<std::string>& args, Platform& platform, BrowseTerminal* terminal) {
  // What could not be shown is a failure, whatever the set holds; a set too
  // large for memory shows nothing of it.
  return RunProgram(platform, kViewStatuses, [&](Console& console) {
    // The View lives for this one call, inside RunProgram, so that memory running out or a failed
    // console write anywhere in the run gets its status from kViewStatuses.
    return View(platform, console, terminal).Execute(args);
  });
}

}  // namespace tabulon
