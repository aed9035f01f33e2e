/*
 * Turns the program's arguments into a BoardCommand and holds the text of its help.
 * ParseBoardCommand walks the arguments once, setting fields as it meets options and putting
 * operands aside, and counts the operands only after the walk. The first error ends the reading,
 * so command may then be partly filled and is not to be run.
 */
#include "board/board_command.h"

#include "base/command_line.h"
#include "base/decimal.h"

namespace tabulon {

std::optional<std::string> ParseBoardCommand(const std::vector<std::string>& args,
                                             BoardCommand& command) {
  std::vector<std::string> operands;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as operands, as does whatever follows "--".
    if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // An option's value: after "=" or in the next argument.
    const std::size_t equals = arg.find('=');
    // Without an "=", equals is npos and substr takes the whole argument.
    const std::string option = arg.substr(0, equals);
    auto value = [&]() -> std::optional<std::string> {
      if (equals != std::string::npos) return arg.substr(equals + 1);
      // Steps i past the argument taken, so the loop does not read it again; value() must
      // therefore be called once at most per option. The next argument is taken whatever it looks
      // like: "--log --dry-run" names a directory "--dry-run".
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    const bool takes_value =
        option == "--jobs" || option == "--log" || option == "--html" || option == "--force";
    if (!takes_value && equals != std::string::npos) {
      return "option '" + option + "' takes no value";
    }
    if (option == "--help") {
      command.help = true;
    } else if (option == "--version") {
      command.version = true;
    } else if (option == "--dry-run") {
      command.dry_run = true;
    } else if (takes_value) {
      std::optional<std::string> given = value();
      // An empty value, as in "--log=", is refused like a missing one, so no option stores an
      // empty name.
      if (!given || given->empty()) return option + " needs a value";
      if (option == "--jobs") {
        std::optional<std::int32_t> jobs = ParseDecimal(*given);
        // 0 is refused here because BoardCommand uses it for the number of cores. "4" passes; "0",
        // "-2" and "+4" do not.
        if (!jobs || *jobs < 1 || (*given)[0] == '+') {
          return "--jobs takes a number from 1 up, not '" + *given + "'";
        }
        command.jobs = static_cast<std::size_t>(*jobs);
      } else if (option == "--log") {
        // A repeated --log or --html keeps the last value, while --force below gathers its values.
        command.log_directory = std::move(*given);
      } else if (option == "--html") {
        command.html_directory = std::move(*given);
      } else {
        command.forced.push_back(std::move(*given));
      }
    } else {
      return UnknownOption(arg);
    }
  }
  // Help and version need no directory. Option errors have already been returned by now, so
  // "--help --jobs 0" is still a usage error.
  if (command.help || command.version) return std::nullopt;
  if (operands.size() != 1) {
    return operands.empty() ? "no LIST_DIRECTORY given" : "give one LIST_DIRECTORY only";
  }
  command.list_directory = std::move(operands[0]);
  return std::nullopt;
}

std::string BoardHelpText() {
  static constexpr std::string_view kForms[] = {"[OPTION]... LIST_DIRECTORY"};
  static constexpr OptionHelp kOptions[] = {
      {"--jobs N", "run at most N areas at a time (default: the number of\ncores)"},
      {"--log DIR",
       "write AREA.audit, AREA.log and summary.txt into DIR,\ncreated when missing (default: "
       "LIST_DIRECTORY)"},
      {"--html DIR",
       "write the web page of each published area to\nDIR/AREA.html, DIR created when missing"},
      {"--force AREA", "publish AREA even when its guards hold it; may be\ngiven again"},
      {"--dry-run",
       "audit and check the guards, print what the night would\nchange, and write nothing"},
  };
  return HelpText(
      ProgramHelp{kBoardName, kForms,
                  "Runs the night of a board: for every PathNamesList (*.lst) of\n"
                  "LIST_DIRECTORY, several areas at a time, audits the area, checks its\n"
                  "guards, runs tabulon's run sequence on it (relative paths taken from\n"
                  "LIST_DIRECTORY) and, with --html, writes its web page. The keys of\n"
                  "LIST_DIRECTORY/board.ctl, when there is one, say each area's control\n"
                  "file and what holds an area back; an area's control file is otherwise\n"
                  "AREA.ctl beside AREA.lst, else tabulon.ctl beside this program.\n",
                  kOptions,
                  "Only the lines of areas not published go to standard output; a night\n"
                  "where all is well prints nothing. A HUP, INT, TERM or any other signal\n"
                  "that would end it stops the night once the moves under way are done,\n"
                  "and the program ends by it.\n",
                  "Exit status: 0 every area published (or no list there), 1 an area held\n"
                  "or not published (its earlier set is kept) or a page refused, 2 a usage\n"
                  "error, a board file that cannot be read or has an error, a log or page\n"
                  "that cannot be written, or another night running.\n"});
}

}  // namespace tabulon
