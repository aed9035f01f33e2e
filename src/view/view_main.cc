#include "view/view_main.h"

#include <optional>
#include <string_view>

#include "base/decimal.h"
#include "view/page_draw.h"
#include "view/set_check.h"
#include "view/set_text.h"

namespace tabulon {
namespace {

// The exit statuses, as the usage and the manual page give them.
constexpr int kExitSuccess = 0;    // consistent, or drawn
constexpr int kExitFailure = 1;    // inconsistent, cannot be drawn, or a usage error
constexpr int kExitFileError = 2;  // a file of the set cannot be read

constexpr std::string_view kBanner = "Tabulon-View v2.6\n\n";
constexpr std::string_view kUsage =
    "Format: tabulon-view --check BASE\n"
    "        tabulon-view BASE [--page P] [--select K] [--no-color]\n\n";
// The box-drawing corner that begins a result line, in UTF-8.
constexpr std::string_view kResultMark = "\xE2\x94\x94 ";

struct Command {
  std::string base;
  bool check = false;
  DrawOptions draw;
};

// Reads the command line; nullopt when it does not follow the usage.
std::optional<Command> ParseCommand(const std::vector<std::string>& args) {
  Command command;
  bool have_base = false;
  bool have_colour_option = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--check" && !command.check) {
      command.check = true;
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
  if (!have_base || (command.check && draw_options)) return std::nullopt;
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
    return kExitFileError;
  }
  CheckResult result = CheckSet(SetBytes{names, pages, descriptions}, paths);
  for (const Problem& problem : result.problems) Print(FormatProblem(problem, paths) + "\n");
  if (!result.problems.empty()) {
    Print(std::string(kResultMark) + std::to_string(result.problems.size()) +
          " problem(s) found\n");
    return kExitFailure;
  }
  Print(std::string(kResultMark) + std::to_string(result.files) + " file(s) on " +
        std::to_string(result.pages) + " page(s), consistent\n");
  return kExitSuccess;
}

int View::Draw(const SetPaths& paths, const DrawOptions& options) {
  // The drawing goes without the banner; messages come after it.
  std::string pages, descriptions;
  if (!Read(paths.pages, pages, kBanner) || !Read(paths.descriptions, descriptions, kBanner)) {
    return kExitFileError;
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
    Print(kUsage);
    return kExitFailure;
  }
  SetPaths paths = PathsOfSet(command->base);
  return command->check ? Check(paths) : Draw(paths, command->draw);
}

}  // namespace

int RunView(const std::vector<std::string>& args, Platform& platform) {
  return View(platform).Execute(args);
}

}  // namespace tabulon
