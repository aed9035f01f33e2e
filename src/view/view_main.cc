/*
 * Carries one tabulon-view command line from its arguments to an exit status. RunView makes a
 * View, whose Execute turns the arguments into a Command and then checks, draws or browses the
 * set, hands it to RunHtml, or prints help or the version. What View itself prints goes through
 * Print, which remembers a failed write, and RunView looks at that flag last because it overrides
 * the status. Files needed for checking, drawing and browsing come through Read, which prints its
 * own message on failure, so the callers only have to return.
 */
#include "view/view_main.h"

#include <new>
#include <optional>
#include <string_view>

#include "base/decimal.h"
#include "set/problem.h"
#include "view/check_set.h"
#include "view/draw_set.h"
#include "view/html_command.h"

namespace tabulon {
namespace {

// The exit statuses, as the help and the manual page give them; 2 for
// trouble, as grep and diff end on it.
constexpr int kExitSuccess = 0;  // consistent (warnings at most), drawn, help, or browsed
constexpr int kExitFailure = 1;  // inconsistent, or cannot be drawn
constexpr int kExitTrouble = 2;  // a file cannot be read, no terminal, a usage error, or
                                 // the console failed
// --html ends with the statuses of RunHtml: 0 written, 1 refused for errors,
// 2 a file that cannot be read or written, or the console failed.
constexpr int kExitSignal = 128;  // plus the signal that ended --browse

// Ends in a blank line, so a message can follow directly. Being a string_view, it has to be
// wrapped in std::string before other text can be appended with +.
constexpr std::string_view kBanner = "Tabulon-View v2.6\n\n";
constexpr std::string_view kVersion =
    "Tabulon-View v2.6\n"
    "Copyright (c) 2026 the tabulon authors\n"
    "Released under the MIT licence.\n";
// Ends in a single line end: Execute adds the blank line itself after a usage error, while for
// --help the text of kHelp follows at once.
constexpr std::string_view kUsage =
    "Usage: tabulon-view --check BASE\n"
    "       tabulon-view BASE [--page P] [--select K] [--no-color]\n"
    "       tabulon-view --browse BASE\n"
    "       tabulon-view --html BASE [--title TEXT] [-o FILE] [--force]\n"
    "       tabulon-view --help | --version\n";
// Begins with an empty line because Execute prints it straight after kUsage, as one text.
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
    "  -o FILE      write the page to FILE, put in place whole when complete\n"
    "  --force      write the page of a set that has errors too\n"
    "  --help       print this help and end\n"
    "  --version    print the version and end\n"
    "\n"
    "Exit status: 0 consistent (warnings at most), drawn, browsed, or the page\n"
    "written; 1 inconsistent (an error found; --html then writes no page), or the\n"
    "page or file cannot be drawn; 2 a file cannot be read, the page cannot be\n"
    "written, --browse without a terminal, or a usage error; 128+N --browse ended\n"
    "by signal N.\n";
// The box-drawing corner that begins a result line, in UTF-8.
constexpr std::string_view kResultMark = "\xE2\x94\x94 ";

// The parsed command line. Drawing is the default action since no option asks for it; draw and
// page hold the options that belong to drawing and to --html, and ParseCommand refuses them beside
// any other action.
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
  // This pass runs before any check of the rest, so help is printed even for an otherwise faulty
  // line. It looks at option values too: "--title --help" prints help instead of setting a title.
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
    // The !check here, like the similar tests below, makes a repeated option fall through the
    // whole chain to the final else, so "--check --check AREA" is refused.
    if (arg == "--check" && !check) {
      check = true;
    } else if (arg == "--browse" && !browse) {
      browse = true;
    } else if (arg == "--html" && !html) {
      html = true;
    } else if (arg == "--force" && !command.page.force) {
      command.page.force = true;
    } else if (arg == "--title" || arg == "-o") {
      // Bound by reference so that one branch serves both options. A filled optional marks the
      // option as already given, and even an empty argument fills it.
      std::optional<std::string>& value = arg == "-o" ? command.page.output : command.page.title;
      if (value || i + 1 == args.size()) return std::nullopt;
      // Takes the next argument whatever it looks like and steps over it: "-o --force" names a
      // file "--force" and does not set force.
      value = args[++i];
    } else if (arg == "--no-color" && !have_colour_option) {
      have_colour_option = true;
      command.draw.colour = false;
    } else if (arg == "--page" || arg == "--select") {
      std::optional<std::int64_t>& value =
          arg == "--page" ? command.draw.page : command.draw.select;
      if (value || i + 1 == args.size()) return std::nullopt;
      // Only the form "%d" writes is accepted, so "+2", "01" and "x" are refused, as is a number
      // beyond 32 bits. Zero and negative numbers pass here; whether such a page or file exists is
      // not decided by the parser.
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
  // Tests whether the options were given, not their values, so "--page 0" counts as well. The
  // colour option needs its own flag because draw.colour says only how to draw.
  bool draw_options = command.draw.page || command.draw.select || have_colour_option;
  bool page_options = command.page.title || command.page.output || command.page.force;
  int actions = (check ? 1 : 0) + (browse ? 1 : 0) + (html ? 1 : 0);
  // At most one action may be named, the drawing options go with none of them, and the page
  // options need --html. "--check AREA --page 1" has one action and a drawing option, so it is
  // refused.
  if (!have_base || actions > 1 || (actions == 1 && draw_options) || (!html && page_options)) {
    return std::nullopt;
  }
  command.action = check    ? Command::Action::kCheck
                   : browse ? Command::Action::kBrowse
                   : html   ? Command::Action::kHtml
                            : Command::Action::kDraw;
  // RunHtml receives only the page part of the command, so the base has to be copied into it.
  command.page.base = command.base;
  return command;
}

// The state of one run. It owns neither the platform nor the terminal, which must outlive it, and
// console_failed_ is never reset, so one failed write counts against the whole run.
class View {
 public:
  View(Platform& platform, BrowseTerminal* terminal) : platform_(platform), terminal_(terminal) {}

  int Execute(const std::vector<std::string>& args);
  // Whether any console write failed.
  bool ConsoleFailed() const { return console_failed_; }

 private:
  void Print(std::string_view text) {
    if (!platform_.WriteConsole(text)) console_failed_ = true;
  }
  // Reads the file at path into bytes. When it cannot, prints lead and why,
  // and returns false.
  bool Read(const std::string& path, std::string& bytes, std::string_view lead = "");
  int Check(const SetPaths& paths);
  int Draw(const SetPaths& paths, const DrawOptions& options);
  int Browse(const std::string& base, const SetPaths& paths);

  Platform& platform_;
  BrowseTerminal* terminal_;
  bool console_failed_ = false;
};

bool View::Read(const std::string& path, std::string& bytes, std::string_view lead) {
  // On failure bytes keeps its old content, so callers must not use it after false.
  ReadResult result = platform_.ReadFile(path);
  if (result.status == ReadResult::Status::kOk) {
    bytes = std::move(result.bytes);
    return true;
  }
  // Any status other than kOk and kCannotOpen is reported as a file that cannot be read.
  bool missing = result.status == ReadResult::Status::kCannotOpen;
  Print(std::string(lead) + path + (missing ? " not found\n\n" : " cannot be read\n\n"));
  return false;
}

int View::Check(const SetPaths& paths) {
  Print(kBanner);
  Print("checking " + paths.names + ", " + paths.pages + ", " + paths.descriptions + "..\n");
  std::string names, pages, descriptions;
  // The || stops at the first file that fails, so a single message appears and the later files are
  // not read. No lead is passed, as the banner is already out.
  if (!Read(paths.names, names) || !Read(paths.pages, pages) ||
      !Read(paths.descriptions, descriptions)) {
    return kExitTrouble;
  }
  CheckResult result = CheckSet(SetBytes{names, pages, descriptions}, paths);
  std::size_t warnings = 0;
  for (const Problem& problem : result.problems) {
    Print(FormatProblem(problem, paths) + "\n");
    if (problem.severity == Severity::kWarning) ++warnings;
  }
  // Whatever is not a warning counts as an error: 5 problems with 2 warnings give 3 errors, and a
  // single error is enough for the failure status.
  std::size_t errors = result.problems.size() - warnings;
  std::string counts =
      std::to_string(errors) + " error(s), " + std::to_string(warnings) + " warning(s)";
  if (errors > 0) {
    Print(std::string(kResultMark) + counts + " found\n");
    return kExitFailure;
  }
  std::string consistent = std::string(kResultMark) + std::to_string(result.files) +
                           " file(s) on " + std::to_string(result.pages) + " page(s), consistent";
  // Warnings alone leave the set consistent; the counts are then appended, as in "; 0 error(s), 2
  // warning(s)".
  Print(consistent + (warnings > 0 ? "; " + counts : "") + "\n");
  return kExitSuccess;
}

int View::Draw(const SetPaths& paths, const DrawOptions& options) {
  // The drawing goes without the banner; messages come after it.
  std::string pages, descriptions;
  // The banner goes along as the lead, so it is printed only if a read fails. Since the second
  // read is skipped after a failed first one, it cannot appear twice.
  if (!Read(paths.pages, pages, kBanner) || !Read(paths.descriptions, descriptions, kBanner)) {
    return kExitTrouble;
  }
  // The names are passed as an empty text because the name list is not read for a drawing.
  DrawResult result = DrawSet(SetBytes{"", pages, descriptions}, paths, options);
  if (!result.ok) {
    Print(std::string(kBanner) + result.text + "\n\n");
    return kExitFailure;
  }
  Print(result.text);
  return kExitSuccess;
}

int View::Browse(const std::string& base, const SetPaths& paths) {
  // Must come before the call of Present, which needs a terminal object. Both terminal checks
  // precede the reads, so without a usable terminal no file is touched.
  if (terminal_ == nullptr) {
    Print(std::string(kBanner) +
          "--browse is not in this build of tabulon-view: it was built without ncurses\n\n");
    return kExitTrouble;  // as for an option it does not know
  }
  if (!terminal_->Present()) {
    Print(std::string(kBanner) +
          "--browse needs a terminal: standard input and output must not be redirected\n\n");
    return kExitTrouble;
  }
  std::string pages, descriptions;
  if (!Read(paths.pages, pages, kBanner) || !Read(paths.descriptions, descriptions, kBanner)) {
    return kExitTrouble;
  }
  BrowserOpening opening = Browser::Open(SetBytes{"", pages, descriptions}, paths, base);
  // The browser is dereferenced further down, so an opening without one has to end here with its
  // error text.
  if (!opening.browser) {
    Print(std::string(kBanner) + opening.error + "\n\n");
    return kExitFailure;
  }
  BrowseEnd end = terminal_->Run(*opening.browser);
  switch (end.how) {
    case BrowseEnd::How::kQuit:
      return kExitSuccess;
    case BrowseEnd::How::kSignal:
      // The shell convention for a program ended by a signal: signal 2 gives 128 + 2 = 130.
      return kExitSignal + end.signal;
    case BrowseEnd::How::kError:
      break;
  }
  Print(std::string(kBanner) + end.error + "\n\n");
  return kExitFailure;
}

int View::Execute(const std::vector<std::string>& args) {
  std::optional<Command> command = ParseCommand(args);
  if (!command) {
    Print(kBanner);
    Print(std::string(kUsage) + "\n");
    return kExitTrouble;
  }
  switch (command->action) {
    case Command::Action::kHelp:
      Print(std::string(kUsage) + std::string(kHelp));
      return kExitSuccess;
    case Command::Action::kVersion:
      Print(kVersion);
      return kExitSuccess;
    case Command::Action::kCheck:
      return Check(PathsOfSet(command->base));
    case Command::Action::kBrowse:
      return Browse(command->base, PathsOfSet(command->base));
    case Command::Action::kHtml:
      // RunHtml gets the platform itself, not Print, so its console writes do not reach
      // console_failed_; its returned status has to tell of them. The lambda cuts the result of
      // CheckSet down to the list of problems.
      return RunHtml(
          command->page,
          [](const SetBytes& set, const SetPaths& paths) { return CheckSet(set, paths).problems; },
          platform_, kBanner);
    case Command::Action::kDraw:
      break;
  }
  return Draw(PathsOfSet(command->base), command->draw);
}

}  // namespace

int RunView(const std::vector<std::string>& args, Platform& platform, BrowseTerminal* terminal) {
  // Made outside the try block so that its failure flag can still be asked after Execute returns.
  View view(platform, terminal);
  int status = kExitTrouble;
  try {
    // Only running out of memory is caught; any other exception passes on to the caller.
    status = view.Execute(args);
  } catch (const std::bad_alloc&) {
    // A set too large for memory: nothing was shown of it.
    platform.WriteConsole("Out of memory\n");
    return kExitTrouble;
  }
  // What could not be shown is a failure, whatever the set holds.
  return view.ConsoleFailed() ? kExitTrouble : status;
}

}  // namespace tabulon
