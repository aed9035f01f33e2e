// tabulon-board's command line.
#ifndef TABULON_BOARD_BOARD_COMMAND_H_
#define TABULON_BOARD_BOARD_COMMAND_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// The program's own name, as its messages give it.
inline constexpr std::string_view kBoardName = "tabulon-board";

struct BoardCommand {
  bool help = false;
  bool version = false;
  bool dry_run = false;
  std::size_t jobs = 0;                       // 0: the number of cores
  std::optional<std::string> log_directory;   // LIST_DIRECTORY when unset
  std::optional<std::string> html_directory;  // no pages when unset
  std::vector<std::string> forced;            // areas published even when held
  std::string list_directory;
};

// Reads the command line (without the program name) into command; returns
// the error of a usage error.
std::optional<std::string> ParseBoardCommand(const std::vector<std::string>& args,
                                             BoardCommand& command);

// What --help prints.
std::string BoardHelpText();

}  // namespace tabulon

#endif  // TABULON_BOARD_BOARD_COMMAND_H_
