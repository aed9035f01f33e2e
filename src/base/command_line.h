// The conventions that every program but tabulon itself follows on its
// command line: the help text built from one table of options, with the
// shared wording of the options every program has; the version text; the
// usage error; and the --color choice.
#ifndef TABULON_BASE_COMMAND_LINE_H_
#define TABULON_BASE_COMMAND_LINE_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tabulon {

// One row of a help text's options: the option as it is given, with its
// value ("--ctl FILE"), and what it does, its lines apart by "\n".
struct OptionHelp {
  std::string_view option;
  std::string_view text;
};

// The rows that every program's help ends its options with, and the one of
// the programs that colour their output.
inline constexpr OptionHelp kHelpOption{"--help", "print this help and exit"};
inline constexpr OptionHelp kVersionOption{"--version", "print the version and exit"};
inline constexpr OptionHelp kColourOption{"--color=WHEN",
                                          "colour the output: auto (the default) when standard\n"
                                          "output is a terminal and NO_COLOR is unset or empty,\n"
                                          "always, or never"};

// What a program's --help prints.
struct ProgramHelp {
  std::string_view name;  // the program's own name: "tabulon-audit"
  // Its forms after the name, one a line; the form "--help | --version"
  // comes after them.
  std::span<const std::string_view> forms;
  std::string_view about;  // what it does, a paragraph with its line ends
  // Its options, without --help and --version (which end the list).
  std::span<const OptionHelp> options;
  std::string more;              // paragraphs after the options, or ""
  std::string_view exit_status;  // the paragraph "Exit status: ..."
};

// "Usage: NAME FORM" (then "       NAME FORM" for each further form), the
// paragraph about it, "Options:" with a row per option (the texts in one
// column, two blanks past the longest option), more, and the exit
// statuses; paragraphs apart by an empty line.
std::string HelpText(const ProgramHelp& help);

// What --version prints: "NAME VERSION" and the licence line.
std::string VersionText(std::string_view name);

// What a usage error prints on standard error: "NAME: WHAT" and
// "Try 'NAME --help'.".
std::string UsageErrorText(std::string_view name, std::string_view what);

// The usage error of an argument that no option of the program is:
// "unknown option 'ARG'".
std::string UnknownOption(std::string_view arg);

// Whether a program colours its output: by itself (on a terminal, unless
// NO_COLOR says no), always, or never.
enum class ColourChoice { kAuto, kAlways, kNever };

// The choice that --color=WHEN names: "auto", "always" or "never"; nullopt
// for any other word.
std::optional<ColourChoice> ColourChoiceNamed(std::string_view when);

// The usage error of a --color whose value is none of the three.
std::string ColourChoiceError(std::string_view when);

}  // namespace tabulon

#endif  // TABULON_BASE_COMMAND_LINE_H_
