/*
 * Turns the lines of a board file into the keys of the board, the keys of its areas and a list of
 * errors. ReadBoardFile opens the file, ParseBoardFile hands its lines to a Parser, and there Line
 * finds the key and Apply stores the value. The Parser carries the present section from line to
 * line: keys go to the board until an Area line, then to the area it names. An error costs its own
 * line, or the whole section when it is in an Area line, and parsing goes on. Afterwards GuardOf
 * and ShrinkOf choose between an area's value and the board's.
 */
#include "night/board_file.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/decimal.h"
#include "base/scan.h"

namespace tabulon {
namespace {

// Where a key may stand.
enum class Scope { kBoard, kArea, kBoth };

struct BoardKey {
  std::string_view name;
  Scope scope;
};

constexpr BoardKey kKeys[] = {
    {"Area", Scope::kBoth},  {"BoardTitle", Scope::kBoard}, {"Control", Scope::kArea},
    {"Guard", Scope::kBoth}, {"Shrink", Scope::kBoth},      {"Title", Scope::kArea},
    {"Url", Scope::kBoth},
};

// Names are compared byte for byte, so "area" does not find "Area".
const BoardKey* FindKey(std::string_view name) {
  for (const BoardKey& key : kKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// The part of line before its comment: from the first ";" outside a pair of
// double quotes.
std::string_view BeforeComment(std::string_view line) {
  // Each double quote flips the state: in Title "A;B" ; x the first ";" is text and the second
  // begins the comment. After a quote that is never closed, the rest of the line is text.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ';' && !quoted) return line.substr(0, i);
  }
  return line;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A TEXT value: one pair of surrounding double quotes dropped.
std::string TextValue(std::string_view value) {
  // The size check keeps a lone double quote from counting as both the opening and the closing
  // one; it stays as text.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// Holds the state of one reading. Line takes the lines in file order, and Finish comes last and
// once, since it moves the result out.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& area_names) : area_names_(area_names) {}

  void Line(std::size_t number, std::string_view line);
  BoardFileReading Finish() { return std::move(reading_); }

 private:
  void Error(std::string text) { reading_.errors.push_back({line_, std::move(text)}); }
  // Whether key was given before in the present section; notes it.
  bool GivenTwice(std::string_view key);
  // Takes "Url DIRECTORY URL" of an area; false when value is one token.
  bool DirectoryUrl(std::string_view value);
  void Apply(const BoardKey& key, std::string_view value);
  std::optional<std::vector<FindingClass>> Guard(std::string_view value);
  // A percentage, or "off" (-1); nullopt when it is neither.
  std::optional<int> Shrink(std::string_view value);

  // A reference, so the caller's names must outlive the parser.
  const std::vector<std::string>& area_names_;
  BoardFileReading reading_;
  std::size_t line_ = 0;
  // Points into reading_.board.areas, whose elements may move when it grows; Apply therefore sets
  // it anew after adding an area.
  AreaKeys* area_ = nullptr;        // the present section's area; null for the board's
  bool skipping_ = false;           // in the section of an Area line in error
  // Emptied by an Area line with a value, so the board and each area may give the same key once.
  std::vector<std::string> given_;  // the keys of the present section
};

bool Parser::GivenTwice(std::string_view key) {
  if (std::find(given_.begin(), given_.end(), key) != given_.end()) return true;
  given_.emplace_back(key);
  return false;
}

// True means the line is dealt with, stored or reported, and Apply stops there; false leaves a
// single token to be taken as the area's own URL. Needs area_ to be set.
bool Parser::DirectoryUrl(std::string_view value) {
  const Token directory = NextToken(value);
  const Token url = NextToken(value, directory.end);
  if (url.Empty()) return false;
  if (!NextToken(value, url.end).Empty()) {
    Error("bad argument '" + std::string(value) +
          "' for Url: a URL, or a directory of the area and its URL");
    return true;
  }
  const std::string name(directory.In(value));
  for (const auto& [given, ignored] : area_->directory_urls) {
    if (given == name) {
      Error("Url is given twice for directory '" + name + "' of Area '" + area_->name + "'");
      return true;
    }
  }
  area_->directory_urls.emplace_back(name, std::string(url.In(value)));
  return true;
}

// An empty list is a valid result, from "none", while nullopt means an error was reported. One
// unknown name refuses the whole value, so no part of it is stored.
std::optional<std::vector<FindingClass>> Parser::Guard(std::string_view value) {
  std::vector<FindingClass> classes;
  if (value == "none") return classes;
  for (std::size_t at = 0;;) {
    Token token = NextToken(value, at);
    if (token.Empty()) break;
    at = token.end;
    std::string_view name = token.In(value);
    std::vector<FindingClass> named = FindingClassesNamed(name);
    if (named.empty()) {
      Error("unknown finding class '" + std::string(name) + "' for Guard");
      return std::nullopt;
    }
    for (FindingClass id : named) {
      // A name may stand for several classes, and names may overlap; a class is kept once, where
      // it first came up.
      if (std::find(classes.begin(), classes.end(), id) == classes.end()) classes.push_back(id);
    }
  }
  return classes;
}

std::optional<int> Parser::Shrink(std::string_view value) {
  // No percentage can be mistaken for -1, since the range check below refuses negative numbers.
  if (value == "off") return -1;
  std::string_view digits = value;
  // The second trim takes a blank before the sign: "25 %" becomes "25 " and then "25".
  if (digits.ends_with('%')) digits = Trimmed(digits.substr(0, digits.size() - 1));
  std::optional<std::int32_t> number = ParseDecimal(digits);
  if (!number || *number < 0 || *number > 100) {
    Error("bad argument '" + std::string(value) +
          "' for Shrink: a percentage from 0 to 100, or off");
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

void Parser::Apply(const BoardKey& key, std::string_view value) {
  if (key.name == "Area") {
    std::string name = TextValue(value);
    // The old section ends before the new name is checked. A refused Area line thus leaves
    // skipping_ set, and the keys after it do not fall to the area before.
    area_ = nullptr;
    skipping_ = true;
    given_.clear();
    if (std::find(area_names_.begin(), area_names_.end(), name) == area_names_.end()) {
      Error("Area '" + name + "' names no list " + name + ".lst of the directory");
      return;
    }
    // The first section of an area stands; the keys under a second Area line with its name are
    // skipped.
    for (const AreaKeys& other : reading_.board.areas) {
      if (other.name == name) {
        Error("Area '" + name + "' is given again (first in line " + std::to_string(other.line) +
              ")");
        return;
      }
    }
    reading_.board.areas.push_back(AreaKeys{});
    area_ = &reading_.board.areas.back();
    area_->name = std::move(name);
    area_->line = line_;
    skipping_ = false;
    return;
  }
  // area_ is null in a skipped section, so without this return a key such as Guard would be stored
  // for the board.
  if (skipping_) return;  // the keys of an Area in error are not looked at
  if (key.scope == Scope::kArea && area_ == nullptr) {
    Error(std::string(key.name) + " is a key of an area: put it after an Area line");
    return;
  }
  if (key.scope == Scope::kBoard && area_ != nullptr) {
    Error(std::string(key.name) +
          " is a key of the whole board: put it before the first Area line");
    return;
  }
  // Comes before GivenTwice, because an area may have a Url line for each of its directories;
  // DirectoryUrl looks for a repeated directory itself.
  if (key.name == "Url" && area_ != nullptr && DirectoryUrl(value)) return;
  // The key is noted before its value is checked: after a refused "Shrink 200", a "Shrink 20" in
  // the same section is reported as given twice.
  if (GivenTwice(key.name)) {
    Error(std::string(key.name) + " is given twice" +
          (area_ != nullptr ? " for Area '" + area_->name + "'" : std::string(" for the board")));
    return;
  }
  BoardFile& board = reading_.board;
  if (key.name == "BoardTitle") {
    board.board_title = TextValue(value);
  } else if (key.name == "Title") {
    area_->title = TextValue(value);
  } else if (key.name == "Control") {
    area_->control = TextValue(value);
  } else if (key.name == "Url") {
    std::string url = TextValue(value);
    // For an area, a directory and its URL were already taken above; for the board, a value of two
    // words ends here.
    if (url.find_first_of(" \t") != std::string::npos) {
      Error("bad argument '" + url + "' for Url: a URL holds no blank");
      return;
    }
    (area_ != nullptr ? area_->url : board.url) = std::move(url);
  } else if (key.name == "Guard") {
    std::optional<std::vector<FindingClass>> classes = Guard(value);
    if (!classes) return;
    if (area_ != nullptr) {
      area_->guard = std::move(*classes);
    } else {
      board.guard = std::move(*classes);
    }
  } else if (key.name == "Shrink") {
    std::optional<int> shrink = Shrink(value);
    if (!shrink) return;
    const std::optional<int> percent = *shrink < 0 ? std::nullopt : std::optional<int>(*shrink);
    // For the board, "off" is the same as no limit. An area needs shrink_off as well, because an
    // unset shrink there means that the board's limit applies.
    if (area_ == nullptr) {
      board.shrink = percent;
    } else if (percent) {
      area_->shrink = percent;
    } else {
      area_->shrink_off = true;
    }
  }
}

// Unknown keys and missing values are reported here, before Apply looks at skipping_, and so also
// in a skipped section.
void Parser::Line(std::size_t number, std::string_view line) {
  line_ = number;
  std::string_view text = Trimmed(BeforeComment(line));
  if (text.empty()) return;
  Token key_token = NextToken(text);
  std::string_view key_name = key_token.In(text);
  const BoardKey* key = FindKey(key_name);
  if (key == nullptr) {
    Error("unknown key '" + std::string(key_name) + "'");
    return;
  }
  std::string_view value = Trimmed(text.substr(key_token.end));
  // A pair of quotes with nothing between them counts as no value, so a stored text is not empty
  // by that way.
  if (value.empty() || value == "\"\"") {
    Error("no value for key " + std::string(key->name));
    // An Area line without a name still ends the section before it; otherwise the keys that follow
    // would be added to the wrong area.
    if (key->name == "Area") {
      area_ = nullptr;
      skipping_ = true;
    }
    return;
  }
  Apply(*key, value);
}

}  // namespace

// The pointer is into areas and holds until that vector changes.
const AreaKeys* BoardFile::Area(std::string_view name) const {
  for (const AreaKeys& area : areas) {
    if (area.name == name) return &area;
  }
  return nullptr;
}

// An area's "Guard none" is a list that is set but empty, and it still wins over the board's
// classes.
std::vector<FindingClass> BoardFile::GuardOf(std::string_view name) const {
  const AreaKeys* area = Area(name);
  return area != nullptr && area->guard ? *area->guard : guard;
}

// With "Shrink 20" for the board, an area without the key gets 20, one with "Shrink 5" gets 5, and
// one with "Shrink off" gets nullopt, no limit. shrink_off is asked first because shrink is unset
// in that case too.
std::optional<int> BoardFile::ShrinkOf(std::string_view name) const {
  const AreaKeys* area = Area(name);
  if (area != nullptr && area->shrink_off) return std::nullopt;
  if (area != nullptr && area->shrink) return area->shrink;
  return shrink;
}

std::string FormatBoardFileError(const BoardFileError& error) {
  return "! ERROR in line " + std::to_string(error.line) + ": " + error.text + "\n";
}

BoardFileReading ParseBoardFile(LineReader& reader, const std::vector<std::string>& area_names) {
  Parser parser(area_names);
  std::string_view line;
  // Lines count from 1, so 0 matches no line and the first one is not skipped.
  std::size_t last_line = 0;
  while (reader.Next(line)) {
    // The rest of a line too long for one read is not a line of its own.
    if (reader.LineNumber() == last_line) continue;
    last_line = reader.LineNumber();
    parser.Line(last_line, line);
  }
  return parser.Finish();
}

BoardFileOutcome ReadBoardFile(Platform& platform, const std::string& path,
                               const std::vector<std::string>& area_names) {
  BoardFileOutcome outcome;
  OpenedInput input = platform.OpenInput(path);
  // The outcome starts as kMissing with the default keys, which is the answer for a file that is
  // not there.
  if (input.status == OpenedInput::Status::kMissing) return outcome;
  if (input.status != OpenedInput::Status::kOk) {
    outcome.status = BoardFileOutcome::Status::kUnreadable;
    return outcome;
  }
  LineReader reader(*input.file);
  outcome.reading = ParseBoardFile(reader, area_names);
  // Asked after parsing, since a read can fail midway. The status is then kUnreadable, though
  // reading holds what the lines before the failure gave.
  outcome.status =
      reader.failed() ? BoardFileOutcome::Status::kUnreadable : BoardFileOutcome::Status::kOk;
  return outcome;
}

}  // namespace tabulon
