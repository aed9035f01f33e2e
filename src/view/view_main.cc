#include "view/view_main.h"

#include <optional>
#include <string_view>

#include "base/decimal.h"
#include "view/page_draw.h"
#include "view/set_check.h"
#include "view/set_text.h"

namespace tabulon {
namespace {

// The exit statuses, as the help and the manual page give them; 2 for
// trouble, as grep and diff end on it.
constexpr int kExitSuccess = 0;  // consistent (warnings at most), drawn, or help
constexpr int kExitFailure = 1;  // inconsistent, or cannot be drawn
constexpr int kExitTrouble = 2;  // a file of the set cannot be read, or a usage error

constexpr std::string_view kBanner = "Tabulon-View v2.6\n\n";
constexpr std::string_view kVersion =
    "Tabulon-View v2.6\n"
    "Copyright (c) 2026 the tabulon authors\n"
    "Released under the MIT licence.\n";
constexpr std::string_view kUsage =
    "Usage: tabulon-view --check BASE\n"
    "       tabulon-view BASE [--page P] [--select K] [--no-color]\n"
    "       tabulon-view --help | --version\n";
constexpr std::string_view kHelp =
    "\n"
    "Checks or draws the three files that tabulon writes for the board's file\n"
    "selector: BASE.nmf, BASE.str and BASE.dsk (an extension of BASE is replaced).\n"
    "\n"
    "  --check      check that the files agree with one another and with their\n"
    "               formats; each problem is a line \"FILE:LINE: error: ...\" or\n"
    "               \"FILE:LINE: warning: ...\", and a summary line follows\n"
    "  --page P     draw page P (from 1); without it the page of file K, or page 1\n"
    "  --select K   draw file K (from 1) as selected, its info line and description\n"
    "               below the page; without it the first file of the page\n"
    "  --no-color   draw in plain text, without ANSI colours\n"
    "  --help       print this help and end\n"
    "  --version    print the version and end\n"
    "\n"
    "Exit status: 0 consistent (warnings at most) or drawn; 1 inconsistent (an\n"
    "error found), or the page or file cannot be drawn; 2 a file cannot be read,\n"
    "or a usage error.\n";
// The box-drawing corner that begins a result line, in UTF-8.
constexpr std::string_view kResultMark = "\xE2\x94\x94 ";

struct Command {
  enum class Action { kCheck, kDraw, kHelp, kVersion };
  Action action = Action::kDraw;
  std::string base;
  DrawOptions draw;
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
  bool have_base = false;
  bool have_colour_option = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--check" && !check) {
      check = true;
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
  if (!have_base || (check && draw_options)) return std::nullopt;
  command.action = check ? Command::Action::kCheck : Command::Action::kDraw;
  return command;
}

class View {
 public:
  explicit View(Platform& platform) : platform_(platform) {}

  int Execute(const std::vector<std::string>& args);

 private:
  void Print(std::string_view text) { platform_.WriteConsole(text); }
  // Reads the file at path into bytes. When it cannot, prints lead and why,
  // and returns false.
  bool Read(const std::string& path, std::string& bytes, std::string_view lead = "");
  int Check(const SetPaths& paths);
  int Draw(const SetPaths& paths, const DrawOptions& options);

  Platform& platform_;
};

bool View::Read(const std::string& path, std::string& bytes, std::string_view lead) {
  ReadResult result = platform_.ReadFile(path);
  if (result.status == ReadResult::Status::kOk) {
    bytes = std::move(result.bytes);
    return true;
  }
  bool missing = result.status == ReadResult::Status::kCannotOpen;
  Print(std::string(lead) + path + (missing ? " not found\n\n" : " cannot be read\n\n"));
  return false;
}

int View::Check(const SetPaths& paths) {
  Print(kBanner);
  Print("checking " + paths.names + ", " + paths.pages + ", " + paths.descriptions + "..\n");
  std::string names, pages, descriptions;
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
  std::size_t errors = result.problems.size() - warnings;
  std::string counts =
      std::to_string(errors) + " error(s), " + std::to_string(warnings) + " warning(s)";
  if (errors > 0) {
    Print(std::string(kResultMark) + counts + " found\n");
    return kExitFailure;
  }
  std::string consistent = std::string(kResultMark) + std::to_string(result.files) +
                           " file(s) on " + std::to_string(result.pages) + " page(s), consistent";
  Print(consistent + (warnings > 0 ? "; " + counts : "") + "\n");
  return kExitSuccess;
}

int View::Draw(const SetPaths& paths, const DrawOptions& options) {
  // The drawing goes without the banner; messages come after it.
  std::string pages, descriptions;
  if (!Read(paths.pages, pages, kBanner) || !Read(paths.descriptions, descriptions, kBanner)) {
    return kExitTrouble;
  }
  DrawResult result = DrawSet(SetBytes{"", pages, descriptions}, paths, options);
  if (!result.ok) {
    Print(std::string(kBanner) + result.text + "\n\n");
    return kExitFailure;
  }
  Print(result.text);
  return kExitSuccess;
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
    case Command::Action::kDraw:
      break;
  }
  return Draw(PathsOfSet(command->base), command->draw);
}

}  // namespace

int RunView(const std::vector<std::string>& args, Platform& platform) {
  return View(platform).Execute(args);
}

}  // namespace tabulon
