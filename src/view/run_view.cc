#include "view/run_view.h"

#include <optional>
#include <string_view>

#include "base/decimal.h"
#include "base/version.h"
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

// The program's name and version, the first line of its messages.
// The exit status of a page that came to outcome.
int StatusOf(PageOutcome outcome) {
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

std::string Banner() { return "Tabulon-View v" + std::string(kProjectVersion) + "\n\n"; }

std::string VersionText() {
  return "Tabulon-View v" + std::string(kProjectVersion) +
         "\n"
         "Copyright (c) 2026 the tabulon authors\n"
         "Released under the MIT licence.\n";
}

constexpr std::string_view kUsage =
    "Usage: tabulon-view --check BASE\n"
    "       tabulon-view BASE [--page P] [--select K] [--no-color]\n"
    "       tabulon-view --browse BASE\n"
    "       tabulon-view --html BASE [--title TEXT] [-o FILE] [--force]\n"
    "       tabulon-view --json BASE [--title TEXT] [-o FILE] [--force]\n"
    "       tabulon-view --help | --version\n";
constexpr std::string_view kHelp =
    "\n"
    "Checks, draws or browses the three files that tabulon writes for the board's\n"
    "file selector: BASE.nmf, BASE.str and BASE.dsk (an extension of BASE is\n"
    "replaced), or writes them as one web page.\n"
    "\n"
    "  --check      check that the files agree with one another and with their\n"
    "               formats; each problem is a line \"FILE:LINE: error: ...\" or\n"
    "               \"FILE:LINE: warning: ...\", and a summary line follows\n"
    "  --page P     draw page P (from 1); without it the page of file K, or page 1\n"
    "  --select K   draw file K (from 1) as selected, its info line and description\n"
    "               below the page; without it the first file of the page\n"
    "  --no-color   draw in plain text, without ANSI colours\n"
    "  --browse     show the set full-screen and move through it as a caller does:\n"
    "               arrows, Page Up/Down, Home/End move, Space tags, / finds a\n"
    "               name by its start, q or Escape quits\n"
    "  --html       write the whole area as one HTML page, to standard output\n"
    "  --title TEXT the page's title; without it the base name of BASE\n"
    "  -o FILE      write the page to FILE, put in place whole when complete; -o -\n"
    "               writes it to standard output\n"
    "  --json       write the set as JSON (its schema in tabulon-view(1)), to\n"
    "               standard output; --title, -o and --force as for --html\n"
    "  --force      write the page of a set that has errors too\n"
    "  --help       print this help and end\n"
    "  --version    print the version and end\n"
    "\n"
    "Exit status: 0 consistent (warnings at most), drawn, browsed, or the page\n"
    "written; 1 inconsistent (an error found; --html then writes no page), or the\n"
    "page or file cannot be drawn; 2 a file cannot be read, the page cannot be\n"
    "written, --browse without a terminal, or a usage error; 128+N --browse ended\n"
    "by signal N.\n";

struct Command {
  enum class Action { kCheck, kDraw, kBrowse, kHtml, kHelp, kVersion };
  Action action = Action::kDraw;
  std::string base;
  DrawOptions draw;
  HtmlCommand page;
};

// Reads the command line; nullopt when it does not follow the usage. The
// first --help or --version among the arguments wins over all the others.
std::optional<Command> ParseCommand(const std::vector<std::string>& args) {
  Command command;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "--version") {
      command.action = arg == "--help" ? Command::Action::kHelp : Command::Action::kVersion;
      return command;
    }
  }
  bool check = false;
  bool browse = false;
  bool html = false;
  bool have_base = false;
  bool have_colour_option = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--check" && !check) {
      check = true;
    } else if (arg == "--browse" && !browse) {
      browse = true;
    } else if ((arg == "--html" || arg == "--json") && !html) {
      html = true;
      command.page.json = arg == "--json";
    } else if (arg == "--force" && !command.page.force) {
      command.page.force = true;
    } else if (arg == "--title" || arg == "-o") {
      std::optional<std::string>& value = arg == "-o" ? command.page.output : command.page.title;
      if (value || i + 1 == args.size()) return std::nullopt;
      value = args[++i];
    } else if (arg == "--no-color" && !have_colour_option) {
      have_colour_option = true;
      command.draw.colour = false;
    } else if (arg == "--page" || arg == "--select") {
      std::optional<std::int64_t>& value =
          arg == "--page" ? command.draw.page : command.draw.select;
      if (value || i + 1 == args.size()) return std::nullopt;
      std::optional<std::int32_t> number = ParseDecimal(args[++i]);
      if (!number) return std::nullopt;
      value = *number;
    } else if (!arg.empty() && arg[0] != '-' && !have_base) {
      have_base = true;
      command.base = arg;
    } else {
      return std::nullopt;
    }
  }
  bool draw_options = command.draw.page || command.draw.select || have_colour_option;
  bool page_options = command.page.title || command.page.output || command.page.force;
  int actions = (check ? 1 : 0) + (browse ? 1 : 0) + (html ? 1 : 0);
  if (!have_base || actions > 1 || (actions == 1 && draw_options) || (!html && page_options)) {
    return std::nullopt;
  }
  command.action = check    ? Command::Action::kCheck
                   : browse ? Command::Action::kBrowse
                   : html   ? Command::Action::kHtml
                            : Command::Action::kDraw;
  command.page.base = command.base;
  return command;
}

class View {
 public:
  View(Platform& platform, Console& console, BrowseTerminal* terminal)
      : platform_(platform), console_(console), terminal_(terminal), banner_(Banner()) {}

  int Execute(const std::vector<std::string>& args);

 private:
  void Print(std::string_view text) { console_.Print(text); }
  // Reads the file at path into bytes. When it cannot, prints lead and why,
  // and returns false.
  bool Read(const std::string& path, std::string& bytes, std::string_view lead = "");
  // Whether the set is mixed (set/mixed_set.h); prints the banner and why
  // when it is.
  bool Mixed(const SetPaths& paths);
  int Check(const SetPaths& paths);
  int Draw(const SetPaths& paths, const DrawOptions& options);
  int Browse(const std::string& base, const SetPaths& paths);

  Platform& platform_;
  Console& console_;
  BrowseTerminal* terminal_;
  const std::string banner_;  // Banner()
};

bool View::Read(const std::string& path, std::string& bytes, std::string_view lead) {
  std::optional<std::string> error = ReadSetFile(platform_, path, bytes);
  if (error) Print(std::string(lead) + *error + "\n\n");
  return !error;
}

bool View::Mixed(const SetPaths& paths) {
  std::optional<std::string> mixed = MixedSetMessage(platform_, paths);
  if (mixed) Print(banner_ + paths.lock + ": " + *mixed + "\n\n");
  return mixed.has_value();
}

int View::Check(const SetPaths& paths) {
  Print(banner_);
  Print("checking " + paths.names + ", " + paths.pages + ", " + paths.descriptions + "..\n");
  std::string names, pages, descriptions;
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
  if (mixed) ++counts.errors;
  if (counts.errors > 0) {
    Print(std::string(kCheckResultMark) + counts.Text() + " found\n");
    return kViewFailure;
  }
  std::string consistent = std::string(kCheckResultMark) + std::to_string(result.files) +
                           " file(s) on " + std::to_string(result.pages) + " page(s), consistent";
  Print(consistent + (counts.warnings > 0 ? "; " + counts.Text() : "") + "\n");
  return kViewSuccess;
}

int View::Draw(const SetPaths& paths, const DrawOptions& options) {
  // The drawing goes without the banner; messages come after it.
  std::string pages, descriptions;
  if (!Read(paths.pages, pages, banner_) || !Read(paths.descriptions, descriptions, banner_)) {
    return kViewTrouble;
  }
  if (Mixed(paths)) return kViewFailure;
  DrawResult result = DrawSet(SetBytes{"", pages, descriptions}, paths, options);
  if (!result.ok) {
    Print(banner_ + result.text + "\n\n");
    return kViewFailure;
  }
  Print(result.text);
  return kViewSuccess;
}

int View::Browse(const std::string& base, const SetPaths& paths) {
  if (terminal_ == nullptr) {
    Print(banner_ +
          "--browse is not in this build of tabulon-view: it was built without ncurses\n\n");
    return kViewTrouble;  // as for an option it does not know
  }
  if (!terminal_->Present()) {
    Print(banner_ +
          "--browse needs a terminal: standard input and output must not be redirected\n\n");
    return kViewTrouble;
  }
  std::string pages, descriptions;
  if (!Read(paths.pages, pages, banner_) || !Read(paths.descriptions, descriptions, banner_)) {
    return kViewTrouble;
  }
  if (Mixed(paths)) return kViewFailure;
  BrowserOpening opening = Browser::Open(SetBytes{"", pages, descriptions}, paths, base);
  if (!opening.browser) {
    Print(banner_ + opening.error + "\n\n");
    return kViewFailure;
  }
  BrowseEnd end = terminal_->Run(*opening.browser);
  switch (end.how) {
    case BrowseEnd::How::kQuit:
      return kViewSuccess;
    case BrowseEnd::How::kSignal:
      return kViewSignal + end.signal;
    case BrowseEnd::How::kError:
      break;
  }
  Print(banner_ + end.error + "\n\n");
  return kViewFailure;
}

int View::Execute(const std::vector<std::string>& args) {
  std::optional<Command> command = ParseCommand(args);
  if (!command) {
    Print(banner_);
    Print(std::string(kUsage) + "\n");
    return kViewTrouble;
  }
  switch (command->action) {
    case Command::Action::kHelp:
      Print(std::string(kUsage) + std::string(kHelp));
      return kViewSuccess;
    case Command::Action::kVersion:
      Print(VersionText());
      return kViewSuccess;
    case Command::Action::kCheck:
      return Check(PathsOfSet(command->base));
    case Command::Action::kBrowse:
      return Browse(command->base, PathsOfSet(command->base));
    case Command::Action::kHtml:
      return StatusOf(RunHtml(
          command->page,
          [](const SetBytes& set, const SetPaths& paths) { return CheckSet(set, paths).problems; },
          platform_, console_, banner_));
    case Command::Action::kDraw:
      break;
  }
  return Draw(PathsOfSet(command->base), command->draw);
}

}  // namespace

int RunView(const std::vector<std::string>& args, Platform& platform, BrowseTerminal* terminal) {
  // What could not be shown is a failure, whatever the set holds; a set too
  // large for memory shows nothing of it.
  return RunProgram(platform, kViewStatuses, [&](Console& console) {
    return View(platform, console, terminal).Execute(args);
  });
}

}  // namespace tabulon
