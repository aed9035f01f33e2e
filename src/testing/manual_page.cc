/*
 * Reads the command-line forms out of a manual page and out of a help text and reports where they
 * differ. HelpAgainstManualPage drives it: it loads the page, has ManualPageForms and HelpForms
 * walk their texts line by line, each keeping track of the section it is in, and compares the
 * results list by list. Blanks are squeezed in both readers, but letter case is folded only in the
 * comparison, so a report shows the forms as they were written.
 */
#include "testing/manual_page.h"

#include <fstream>
#include <iterator>

namespace tabulon {
namespace {

// The lines are views into text, which must outlive them. A final newline adds no empty line, but
// an empty line in the middle is kept.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without the break, end + 1 would wrap to 0 and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// roff text with its escapes as plain text; *joined when it ends with \c
// (the next line goes on without a blank).
std::string PlainText(std::string_view text, bool* joined) {
  std::string plain;
  *joined = false;
  // For example, \fB\-\-ctl\fR file becomes --ctl file. A lone backslash as the last byte is kept.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char escape = text[++i];
    if (escape == '-' || escape == 'e') {
      plain += escape == '-' ? '-' : '\\';
    } else if (escape == 'f' && i + 1 < text.size()) {
      ++i;  // a font change
    } else if (escape == 'c' && i + 1 == text.size()) {
      *joined = true;
    } else if (escape == '(' && i + 2 < text.size()) {
      i += 2;
      plain += ' ';
    } else if (escape != '|' && escape != '&' && escape != '^') {
      // Escapes not handled above leave their own letter, but \|, \& and \^ print nothing.
      plain += escape;
    }
  }
  return plain;
}

// The arguments of a macro line, as roff splits them (a quoted argument
// keeps its blanks).
std::vector<std::string> MacroArguments(std::string_view rest) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    if (i == rest.size()) break;
    std::string arg;
    if (rest[i] == '"') {
      for (++i; i < rest.size() && rest[i] != '"'; ++i) arg += rest[i];
      // Steps over the closing quote; when there is none, i passes the end and the outer loop
      // stops.
      ++i;
    } else {
      for (; i < rest.size() && rest[i] != ' '; ++i) arg += rest[i];
    }
    args.push_back(arg);
  }
  return args;
}

// The text of one line of roff: a font macro's arguments (side by side for
// the alternating ones such as .BR, apart by blanks for .B and .I), or the
// line itself. *joined as PlainText sets it.
std::string LineText(std::string_view line, bool* joined) {
  *joined = false;
  if (line.empty() || line[0] != '.') return PlainText(line, joined);
  const std::size_t blank = line.find(' ');
  const std::string_view macro =
      line.substr(1, blank == std::string_view::npos ? line.npos : blank - 1);
  if (blank == std::string_view::npos) return "";
  const std::vector<std::string> args = MacroArguments(line.substr(blank + 1));
  // The length of the macro's name decides: .BR \-\-color= when gives --color=when, while .B
  // \-\-ctl file gives --ctl file.
  const bool alternating = macro.size() == 2;
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0 && !alternating) text += ' ';
    text += PlainText(args[i], joined);
  }
  return text;
}

// text with its runs of blanks made one and none at its ends.
std::string Squeezed(std::string_view text) {
  std::string squeezed;
  for (char byte : text) {
    if (byte == ' ' || byte == '\t') {
      // A blank is added only after a byte that is not one, so leading blanks drop out and at most
      // one is left at the end.
      if (!squeezed.empty() && squeezed.back() != ' ') squeezed += ' ';
    } else {
      squeezed += byte;
    }
  }
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& byte : lower) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return lower;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// Where the two lists differ, letter case aside; "" when they do not.
std::string Difference(std::string_view what, const std::vector<std::string>& page,
                       const std::vector<std::string>& help) {
  bool same = page.size() == help.size();
  // same is tested before the elements, so lists of unequal length are never indexed.
  for (std::size_t i = 0; same && i < page.size(); ++i) same = Lower(page[i]) == Lower(help[i]);
  if (same) return "";
  return std::string(what) + " of the manual page:\n" + Listed(page) + std::string(what) +
         " of the help:\n" + Listed(help);
}

}  // namespace

CommandLineForms ManualPageForms(std::string_view roff) {
  CommandLineForms forms;
  enum class Section { kOther, kSynopsis, kOptions } section = Section::kOther;
  std::string form;
  bool joined = false;
  bool tag_next = false;
  auto end_form = [&]() {
    if (!Squeezed(form).empty()) forms.synopsis.push_back(Squeezed(form));
    form.clear();
  };
  for (std::string_view line : Lines(roff)) {
    if (line.starts_with(".SH")) {
      end_form();
      section = line.find("SYNOPSIS") != line.npos  ? Section::kSynopsis
                : line.find("OPTIONS") != line.npos ? Section::kOptions
                                                    : Section::kOther;
      continue;
    }
    // Dropped before the section is looked at, so that a comment after .TP is not taken for the
    // tag.
    if (line.starts_with(".\\\"")) continue;  // a comment
    if (section == Section::kSynopsis) {
      if (line.starts_with(".br")) {
        end_form();
        continue;
      }
      // LineText overwrites joined, so what the line before asked for is saved first.
      const bool joins = joined;
      const std::string text = LineText(line, &joined);
      if (!joins && !form.empty()) form += ' ';
      form += text;
    } else if (section == Section::kOptions) {
      if (line.starts_with(".TP")) {
        tag_next = true;
      } else if (tag_next) {
        tag_next = false;
        std::string tag = Squeezed(LineText(line, &joined));
        // A line .BR \-h ", " \-\-help reads as "-h, --help" and is cut to "-h"; with no ", " find
        // gives npos and the tag stays whole.
        tag = tag.substr(0, tag.find(", "));
        forms.options.push_back(tag);
      }
    }
  }
  // A synopsis that runs to the end of the page has no heading after it to close its last form.
  end_form();
  return forms;
}

CommandLineForms HelpForms(std::string_view help) {
  CommandLineForms forms;
  bool usage = false;
  bool options = false;
  for (std::string_view line : Lines(help)) {
    if (line.starts_with("Usage: ")) {
      usage = true;
      forms.synopsis.push_back(Squeezed(line.substr(7)));
      continue;
    }
    // Seven blanks line up with the text after "Usage: ". A line indented further is no new form
    // and ends the usage block.
    if (usage && line.starts_with("       ") && line.size() > 7 && line[7] != ' ') {
      forms.synopsis.push_back(Squeezed(line));
      continue;
    }
    usage = false;
    if (line == "Options:") {
      options = true;
      continue;
    }
    if (line.empty()) options = false;
    if (options && line.starts_with("  -")) {
      // The search starts past the row's own indent: in "  -o FILE  Write" the gap is at 9, so 7
      // bytes from index 2 give "-o FILE".
      const std::size_t gap = line.find("  ", 2);
      forms.options.push_back(Squeezed(line.substr(2, gap == line.npos ? line.npos : gap - 2)));
    }
  }
  return forms;
}

std::string ManualPageOf(std::string_view name) {
  std::ifstream in(std::string(TABULON_DOCS_DIR) + "/" + std::string(name) + ".1",
                   std::ios::binary);
  if (!in) return "";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string HelpAgainstManualPage(std::string_view help, std::string_view name) {
  const std::string page = ManualPageOf(name);
  if (page.empty()) return "docs/" + std::string(name) + ".1 cannot be read";
  const CommandLineForms of_page = ManualPageForms(page);
  const CommandLineForms of_help = HelpForms(help);
  // A page that yields no forms must not pass: against a help that yields none either, the lists
  // would compare equal.
  if (of_page.synopsis.empty() || of_page.options.empty()) {
    return "docs/" + std::string(name) + ".1 has no synopsis or no options";
  }
  return Difference("the synopsis", of_page.synopsis, of_help.synopsis) +
         Difference("the options", of_page.options, of_help.options);
}

}  // namespace tabulon
