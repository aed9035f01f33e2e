// What a program's manual page and its --help say of its command line, each
// read as plain text, so that a program's tests can check that its help
// follows its manual page: the same forms in its synopsis, the same options
// in the same order.
#ifndef TABULON_TESTING_MANUAL_PAGE_H_
#define TABULON_TESTING_MANUAL_PAGE_H_

#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

struct CommandLineForms {
  // Each form of the synopsis (or of the help's usage lines) as one line,
  // its blanks single: "tabulon-audit [--ctl file] @PathNamesList...".
  std::vector<std::string> synopsis;
  // Each option with its value, as the first of its forms is written:
  // "--ctl file", "-o FILE", "--color=when".
  std::vector<std::string> options;
};

// The forms of the roff text of a manual page: the lines of its SYNOPSIS
// (a form ends at ".br"), and the first tag line after each ".TP" of its
// OPTIONS up to ", ", with the font macros and escapes of roff as plain
// text.
CommandLineForms ManualPageForms(std::string_view roff);

// The forms of a help text: the lines of "Usage: " and those that follow
// it indented, and each row of "Options:" up to its two blanks.
CommandLineForms HelpForms(std::string_view help);

// The bytes of docs/NAME.1 of the source tree; "" when it cannot be read.
std::string ManualPageOf(std::string_view name);

// What keeps help from having the synopsis and the options of the manual
// page of the program name, in the same order, letter case aside (a manual
// page writes a value in italic lowercase, the help in capitals): "" when
// nothing does.
std::string HelpAgainstManualPage(std::string_view help, std::string_view name);

}  // namespace tabulon

#endif  // TABULON_TESTING_MANUAL_PAGE_H_
