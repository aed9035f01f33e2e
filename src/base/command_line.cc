#include "base/command_line.h"

#include <algorithm>

#include "base/version.h"

namespace tabulon {
namespace {

// The options' texts start this far past the longest option.
constexpr std::size_t kOptionGap = 2;
constexpr std::string_view kIndent = "  ";

void AddOption(std::string& text, const OptionHelp& row, std::size_t column) {
  text += kIndent;
  text += row.option;
  std::string_view rest = row.text;
  std::size_t pad = column - row.option.size();
  while (true) {
    const std::size_t end = rest.find('\n');
    text.append(pad, ' ');
    text += rest.substr(0, end);
    text += '\n';
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    text += kIndent;
    pad = column;
  }
}

}  // namespace

std::string HelpText(const ProgramHelp& help) {
  std::string text = "Usage: ";
  const std::string other(std::string_view("Usage: ").size(), ' ');
  bool first = true;
  auto add_form = [&](std::string_view form) {
    if (!first) text += other;
    first = false;
    text += help.name;
    text += ' ';
    text += form;
    text += '\n';
  };
  for (std::string_view form : help.forms) add_form(form);
  add_form("--help | --version");
  text += '\n';
  text += help.about;
  text += "\nOptions:\n";
  std::size_t column = std::max(kHelpOption.option.size(), kVersionOption.option.size());
  for (const OptionHelp& row : help.options) column = std::max(column, row.option.size());
  column += kOptionGap;
  for (const OptionHelp& row : help.options) AddOption(text, row, column);
  AddOption(text, kHelpOption, column);
  AddOption(text, kVersionOption, column);
  if (!help.more.empty()) {
    text += '\n';
    text += help.more;
  }
  text += '\n';
  text += help.exit_status;
  return text;
}

std::string VersionText(std::string_view name) {
  return std::string(name) + " " + std::string(kProjectVersion) +
         "\n"
         "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n";
}

std::string UsageErrorText(std::string_view name, std::string_view what) {
  std::string text(name);
  text += ": ";
  text += what;
  text += "\nTry '";
  text += name;
  text += " --help'.\n";
  return text;
}

std::string UnknownOption(std::string_view arg) {
  return "unknown option '" + std::string(arg) + "'";
}

std::optional<ColourChoice> ColourChoiceNamed(std::string_view when) {
  if (when == "auto") return ColourChoice::kAuto;
  if (when == "always") return ColourChoice::kAlways;
  if (when == "never") return ColourChoice::kNever;
  return std::nullopt;
}

std::string ColourChoiceError(std::string_view when) {
  return "--color takes auto, always or never, not '" + std::string(when) + "'";
}

}  // namespace tabulon
