/*
 * Turns what the control file reader reports into findings, tied to lines of the file. A message
 * waits in pending_ until OnLine brings the read with the same number, and accepted lines leave
 * their file lines in keys_, indexed by place in the settings table. Finish then closes the last
 * line, reports the messages still waiting and compares the final settings with keys_ to judge
 * full lists, colours and quotes. UnusedRules reads the same keys_ afterwards. Both rest on one
 * rule: entry i of a list in the settings came from the line in entry_lines[i].
 */
#include "findings/control_audit.h"

#include <algorithm>
#include <span>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/scan.h"
#include "findings/nearest_key.h"
#include "findings/report_text.h"
#include "format/colour.h"

namespace tabulon {
namespace {

// Whether the key takes a colour, alone or in each rule of its list.
bool TakesColour(const SettingDef& row) {
  // A list is of kind kList, so its kind does not tell that its entries carry a colour; a non-null
  // Rules does, as for Highlight.
  return row.Kind == KeyKind::kColour || row.Rules != nullptr;
}

// Both ends belong to the range: with 0 to 99, 99 passes while 100 and -1 do not.
bool InColourRange(const SettingDef& row, std::int64_t colour) {
  return colour >= row.Min && colour <= row.Max;
}

// "0 to 99": the values the key takes.
std::string Range(const SettingDef& row) {
  return std::to_string(row.Min) + " to " + std::to_string(row.Max);
}

// Whether the line sets a colour that a two-digit escape cannot hold, as its
// text says (a reader may refuse such a value or take it).
bool SetsColourOutOfRange(const ControlFileLine& line) {
  // The null test must come first, as the row is used right after it. For Highlight with the value
  // "100 FREE" the scan gives 100, which is past 99; a value that gives no integer is no colour
  // finding and is told as an ordinary bad argument.
  if (line.row == nullptr || !TakesColour(*line.row)) return false;
  std::optional<std::int32_t> colour = ScanInteger(line.value);
  return colour && !InColourRange(*line.row, *colour);
}

// The place of a row in the settings table.
std::size_t PlaceOf(const SettingDef& row) {
  // REQUIRES: row is an element of the table itself, not a copy, since its place is the distance
  // between two addresses.
  return static_cast<std::size_t>(&row - SettingsTable().data());
}

// The hint for a value with an "=" between key and value.
std::string EqualsHint(const ControlFileLine& line) {
  // The "=" can end up on either side of the blank: "MaxRows= 20" gives the key "MaxRows=", and
  // "MaxRows = 20" gives the value "= 20". The tests for empty guard back() and front(), which are
  // undefined on an empty view.
  bool equals = (!line.key.empty() && line.key.back() == '=') ||
                (!line.value.empty() && line.value.front() == '=');
  return equals ? " (a key and its value are separated by blanks, not \"=\")" : "";
}

// Gives an empty string when there is no nearest key, so callers append the result without a test.
std::string Suggestion(std::string_view key) {
  std::optional<std::string_view> nearest = NearestKey(key);
  return nearest ? " (did you mean " + std::string(*nearest) + "?)" : "";
}

// Without a semicolon find gives npos, and substr then keeps the whole text.
std::string_view BeforeComment(std::string_view text) { return text.substr(0, text.find(';')); }

// The text readably between double quotes. Built by appends: g++ 12 at -O3
// takes a short literal put before a temporary string for an overlapping
// copy (-Wrestrict).
std::string QuotedReadable(std::string_view text) {
  std::string quoted(1, '"');
  quoted += Readable(text);
  quoted += '"';
  return quoted;
}

}  // namespace

void ControlAudit::Add(FindingClass id, std::size_t line, std::string text) {
  findings_.push_back(Finding{id, path_, line, std::move(text)});
}

// Closes the file line that OnLine has been gathering. How many pieces it has, and whether its
// pieces together hold UTF-8, is known once the next file line or the end of the file is reached.
// Before the first line pieces_ is 0 and nothing is told.
void ControlAudit::EndFileLine() {
  if (pieces_ > 1) {
    Add(FindingClass::kLongLine, file_line_,
        "the line is longer than 255 bytes; tabulon reads it as " +
            Plural(static_cast<std::int64_t>(pieces_), "line", "lines") +
            " of at most 255 bytes each");
  }
  if (pieces_ > 0) {
    if (std::optional<Utf8Lines::Evidence> evidence = utf8_.EndLine()) {
      Add(FindingClass::kUtf8, file_line_, evidence->Finding());
    }
  }
}

// REQUIRES: the message about a line comes before the OnLine call for it, which is when pending_
// is searched. One that comes later waits for Finish and is told without the hints that OnLine
// adds.
void ControlAudit::OnMessage(const ControlFileMessage& message) { pending_.push_back(message); }

void ControlAudit::OnLine(const ControlFileLine& line) {
  // number counts reads and file_line counts lines of the file, so a read with an unchanged
  // file_line is a further piece of one long line.
  if (line.file_line != file_line_) {
    EndFileLine();
    file_line_ = line.file_line;
    pieces_ = 0;
  } else {
    // Read numbers rise, so appending keeps this list sorted, as the binary search in FileLineOf
    // needs.
    continuing_reads_.push_back(line.number);
  }
  ++pieces_;
  // Each piece is cut at its own semicolon, because tabulon reads it as a line of its own: a
  // comment that runs on into the next piece counts as text there.
  utf8_.Add(BeforeComment(line.text));

  // The reader's message about this line, with what tabulon does.
  auto message = std::find_if(pending_.begin(), pending_.end(),
                              [&](const ControlFileMessage& m) { return m.line == line.number; });
  if (message != pending_.end()) {
    std::string text = Readable(message->text);
    FindingClass id = FindingClass::kControlFile;
    // The order of the cases matters: a refused colour has to be tried before the general refusal,
    // or it would be classed as kControlFile. An accepted line that has a message matches none of
    // the cases and keeps the reader's words alone.
    if (line.row == nullptr) {
      text += Suggestion(line.key) + EqualsHint(line) + "; tabulon ignores the line";
    } else if (!line.accepted && SetsColourOutOfRange(line)) {
      // A reader that refuses a colour outside 0..99: a colour finding still.
      id = FindingClass::kColourRange;
      text += " (colours are " + Range(*line.row) +
              ": the viewer reads two digits); the setting keeps its earlier value";
    } else if (!line.accepted) {
      std::string hint = EqualsHint(line);
      const KeyKind kind = line.row->Kind;
      // The range is told when there is no "=" to blame: in "MaxRows = 20" the separator is the
      // trouble, not the number. A refused list line such as "Highlight 12" gets no range either,
      // being of another kind.
      if (hint.empty() && (kind == KeyKind::kNumber || kind == KeyKind::kColour)) {
        hint = " (" + std::string(line.row->Key) + " takes " + Range(*line.row) + ")";
      }
      text += hint + "; the setting keeps its earlier value";
    }
    Add(id, line.file_line, std::move(text));
    // Taken out so that Finish does not tell it again.
    pending_.erase(message);
  } else if (line.value.empty() && !line.key.empty() && pieces_ == 1) {
    // A key without a value: skipped without a word. (The rest of a long
    // line is told of as such.)
    std::size_t equals = line.key.find('=');
    // Without a blank, "maxrow=20" arrives as one key with an empty value. Split at the first "="
    // it gives "maxrow" and "20"; FindSetting does not know that key, NearestKey offers MaxRows,
    // and the advice becomes "write MaxRows 20".
    if (equals != std::string_view::npos) {
      std::string_view key = line.key.substr(0, equals);
      std::string_view value = line.key.substr(equals + 1);
      const SettingDef* row = FindSetting(key);
      std::optional<std::string_view> known =
          row != nullptr ? std::optional<std::string_view>(row->Key) : NearestKey(key);
      std::string text = QuotedReadable(line.key) +
                         " is skipped: a key and its value are separated by blanks, not \"=\"";
      // "MaxRows=" has no value to write and "Nonsense=1" has no key near it, so neither gets
      // advice.
      if (known && !value.empty()) text += "; write " + std::string(*known) + " " + Readable(value);
      Add(FindingClass::kKeyValue, line.file_line, std::move(text));
    } else if (FindSetting(line.key) != nullptr) {
      Add(FindingClass::kNoValue, line.file_line,
          std::string(FindSetting(line.key)->Key) + " has no value; tabulon skips the line");
    } else {
      Add(FindingClass::kNoValue, line.file_line,
          QuotedReadable(line.key) + " is no key and has no value" + Suggestion(line.key) +
              "; tabulon skips the line");
    }
  }
  // Refused lines must leave no trace in keys_, or its entries would no longer pair with those of
  // the settings.
  if (line.row == nullptr || !line.accepted) return;

  // What an accepted line adds.
  const SettingDef& row = *line.row;
  KeyLines& lines = keys_[PlaceOf(row)];
  if (row.Kind == KeyKind::kList) {
    // entry_lines and entry_values stop at the capacity, so that their indexes stay those of the
    // list in the settings. accepted counts on past it, which lets Finish tell how many lines were
    // ignored.
    if (lines.accepted < row.Capacity) {
      lines.entry_lines.push_back(line.file_line);
      lines.entry_values.emplace_back(line.value);
    } else if (lines.first_ignored_line == 0) {
      lines.first_ignored_line = line.file_line;
    }
    ++lines.accepted;
  } else if (row.Kind == KeyKind::kColour) {
    // Each accepted line overwrites the last, since the value Finish finds in the settings is the
    // one set last.
    lines.last_line = line.file_line;
  }
}

std::size_t ControlAudit::FileLineOf(long long number) const {
  auto continuing = std::upper_bound(continuing_reads_.begin(), continuing_reads_.end(), number) -
                    continuing_reads_.begin();
  // The floor comes before the cast, as a negative number would turn into a huge unsigned one.
  return static_cast<std::size_t>(std::max<long long>(0, number - continuing));
}

std::vector<Finding> ControlAudit::Finish(const Settings& settings) {
  EndFileLine();
  // EndFileLine leaves the count as it is; zero keeps a further call from telling the last line
  // twice.
  pieces_ = 0;
  // Messages about the file as a whole, such as the columns that exceed a
  // row, name the line that caused them.
  for (const ControlFileMessage& message : pending_) {
    Add(FindingClass::kControlFile, FileLineOf(message.line), Readable(message.text));
  }
  pending_.clear();

  const std::span<const SettingDef> table = SettingsTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SettingDef& list = table[i];
    const KeyLines& lines = keys_[i];
    if (list.Kind != KeyKind::kList || lines.first_ignored_line == 0) continue;
    // This cannot wrap below zero: first_ignored_line is set by a line past the capacity, so
    // accepted is at least Capacity + 1. With 258 lines for 256 entries, 258 - 256 - 1 = 1 line
    // follows the first ignored one.
    std::size_t after = lines.accepted - list.Capacity - 1;
    std::string text = std::string(list.Key) + " holds its " + std::to_string(list.Capacity) +
                       " entries already; tabulon ignores this line";
    if (after > 0) {
      text += " and the " + Plural(static_cast<std::int64_t>(after), "line", "lines") + " of " +
              std::string(list.Key) + " after it";
    }
    Add(FindingClass::kListFull, lines.first_ignored_line, std::move(text));
  }

  // The colours as the reader left them, on the line that set each.
  auto colour_finding = [&](const SettingDef& row, std::size_t line, const std::string& what,
                            std::int32_t colour) {
    if (InColourRange(row, colour)) return;
    // The selected name's background goes into the screen pages as a
    // background escape followed by a colour escape.
    const bool background = &row == FindSetting("FNameSelectedBackground");
    Add(FindingClass::kColourRange, line,
        what + " " + std::to_string(colour) + " is outside " + Range(row) +
            "; tabulon writes it as \"" + (background ? BackColourCode(colour) : std::string()) +
            ColourCode(colour) + "\", which the viewer, reading two digits, misreads");
  };
  // An out-of-range value that a later line replaced is not told, as the settings hold the last
  // one. Keys that no line set have a last_line of 0 and are passed over.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SettingDef& row = table[i];
    if (row.Kind == KeyKind::kColour && keys_[i].last_line != 0) {
      colour_finding(row, keys_[i].last_line, std::string(row.Key), settings.*row.Number);
    }
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SettingDef& row = table[i];
    if (row.Rules == nullptr) continue;
    const std::vector<HighlightRule>& rules = settings.*row.Rules;
    const std::vector<std::size_t>& lines = keys_[i].entry_lines;
    // Rule r was added by lines[r]; the second bound keeps that index valid if the settings hold
    // more rules than lines were recorded.
    for (std::size_t r = 0; r < rules.size() && r < lines.size(); ++r) {
      colour_finding(row, lines[r], "the " + std::string(row.Key) + " colour", rules[r].Color);
    }
  }

  CheckQuotes(settings);
  // The findings are moved out, so Finish is good for one call. keys_ stays filled for
  // UnusedRules.
  return InLineOrder(std::move(findings_));
}

void ControlAudit::CheckQuotes(const Settings& settings) {
  // What a text whose quotes stay in it matches, by key.
  struct Quoting {
    std::string_view key;
    std::string_view consequence;
  };
  static constexpr Quoting kQuotings[] = {
      {"ExcludeFile", "so the mask leaves out only names that hold them, and no file name does"},
      {"Highlight", "so tabulon colours the text only where a description holds the quotes too"},
      {"HighlightChars", "so tabulon colours every \" of a description too"},
      {"SkipDescLine", "so tabulon drops only the description lines that hold the quotes too"},
  };
  for (const Quoting& quoting : kQuotings) {
    const SettingDef* row = FindSetting(quoting.key);
    // REQUIRES: the settings table has a row for every key of kQuotings, as row is used without a
    // null test.
    const KeyLines& lines = keys_[PlaceOf(*row)];
    for (std::size_t i = 0; i < lines.entry_lines.size(); ++i) {
      // The text as the list holds it, and its colour for a rule.
      std::string_view text;
      std::string colour;
      if (row->Rules != nullptr) {
        const std::vector<HighlightRule>& rules = settings.*row->Rules;
        if (i >= rules.size()) break;
        text = rules[i].Text;
        colour = std::to_string(rules[i].Color) + " ";
      } else {
        const std::vector<std::string>& texts =
            quoting.key == "ExcludeFile" ? settings.ExcludeFile : settings.SkipDescLine;
        if (i >= texts.size()) break;
        // A mask is cut to 12 bytes: the value tells the whole text.
        text = quoting.key == "ExcludeFile" ? std::string_view(lines.entry_values[i]) : texts[i];
      }
      // The opening quote decides: a text with quotes further in, such as say "hello", is left
      // alone.
      if (text.size() < 2 || text.front() != '"') continue;
      const bool closed = text.back() == '"';
      // A closed text loses a byte at both ends; "Uploaded by without a closing quote loses the
      // first one only.
      std::string_view unquoted = text.substr(1, text.size() - (closed ? 2 : 1));
      // With nothing but blanks between the quotes there would be no text to advise.
      if (unquoted.empty() || unquoted.find_first_not_of(" \t") == unquoted.npos) continue;
      std::string place = closed ? "the quotes of " : "the quote before ";
      std::string what;
      if (quoting.key == "HighlightChars") {
        what = closed ? " are characters of the HighlightChars set"
                      : " is a character of the HighlightChars set";
      } else {
        what = std::string(closed ? " are" : " is") + " part of the " + std::string(quoting.key) +
               " text";
      }
      Add(FindingClass::kQuoted, lines.entry_lines[i],
          place + QuotedReadable(unquoted) + what +
              " (quotes mark a text only in Replace and LongDescSequence), " +
              std::string(quoting.consequence) + "; write " + std::string(quoting.key) + " " +
              colour + Readable(unquoted));
    }
  }
}

std::vector<Finding> ControlAudit::UnusedRules(const Settings& settings, const RulesUsed& used,
                                               std::size_t areas) const {
  std::vector<Finding> findings;
  const std::string audited =
      areas == 1 ? "the area audited with this file"
                 : "the " + std::to_string(areas) + " areas audited with this file";
  auto tell = [&](std::string_view key, const std::vector<bool>& found,
                  const std::vector<std::string_view>& texts, std::string_view none) {
    const KeyLines& lines = keys_[PlaceOf(*FindSetting(key))];
    // texts[i], found[i] and entry_lines[i] speak of the same entry, so the loop ends with the
    // shortest of the three.
    for (std::size_t i = 0; i < texts.size() && i < found.size() && i < lines.entry_lines.size();
         ++i) {
      if (found[i]) continue;
      const bool quotes = texts[i].find('"') != std::string_view::npos;
      findings.push_back(Finding{FindingClass::kUnusedRule, path_, lines.entry_lines[i],
                                 "the " + std::string(key) + " text " + QuotedReadable(texts[i]) +
                                     (quotes ? " (its quotes included)" : "") +
                                     " is in no description of " + audited + "; " +
                                     std::string(none)});
    }
  };
  std::vector<std::string_view> texts;
  // The views point into the strings of settings, so these loops must bind by reference: a view of
  // a loop copy would dangle. texts is cleared before each reuse so that its indexes start again
  // at 0, in step with the flags.
  for (const std::string& text : settings.SkipDescLine) texts.push_back(text);
  tell("SkipDescLine", used.skips, texts, "it drops no line");
  texts.clear();
  // What counts is the text searched for, not what replaces it.
  for (const ReplaceRule& rule : settings.Replace) texts.push_back(rule.Search);
  tell("Replace", used.replaces, texts, "it replaces nothing");
  texts.clear();
  for (const HighlightRule& rule : settings.Highlight) texts.push_back(rule.Text);
  tell("Highlight", used.highlights, texts, "it colours nothing");
  return InLineOrder(std::move(findings));
}

}  // namespace tabulon
