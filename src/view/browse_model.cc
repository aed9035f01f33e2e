/*
 * Keeps the state of a browsing session and turns it into screen lines. Opening a set draws each
 * page and description once, which both proves that they can be drawn and measures the space they
 * need, so later screens can ignore drawing errors. After that a caller sets the size, feeds in
 * keys and asks for the screen anew. Page, title, selected file and tag target all follow from the
 * one cursor index, and a change of size leaves cursor, tags and search as they were.
 */
#include "view/browse_model.h"

#include <algorithm>
#include <optional>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/name_fold.h"
#include "format/constants.h"
#include "set/set_listing.h"

namespace tabulon {
namespace {

using Kind = BrowseKey::Kind;

constexpr int kPlainColour = 7;
constexpr int kPlainBackground = 0;

// The last line when it has nothing else to show, in code page 866 (0x18
// to 0x1B are the four arrows on the screen): every key on a terminal wide
// enough for it, otherwise the keys that only this line tells.
constexpr std::string_view kKeyLine =
    "\x18\x19\x1B\x1A PgUp PgDn Home End move  Space tags  / finds a name  q quits";
constexpr std::string_view kShortKeyLine = "Space tags  / finds a name  q quits";

// Appends the characters of UTF-8 text as cells, U+FFFD for a byte that
// begins no valid sequence.
void AppendUtf8Cells(ScreenLine& line, std::string_view text, int foreground, int background) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = Utf8SequenceLength(text.substr(at));
    char32_t glyph = U'\uFFFD';
    if (length == 1) {
      glyph = static_cast<unsigned char>(text[at]);
    } else if (length > 1) {
      // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four. The bytes D0 B1 give 0x10, then 0x10 << 6 | 0x31 = U+0431.
      glyph = static_cast<unsigned char>(text[at]) & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) {
        glyph = (glyph << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
      }
    }
    line.push_back(ScreenCell{glyph, foreground, background});
    // A length of 0 marks a bad byte; stepping over just that one keeps the loop moving and lets
    // the next byte start afresh.
    at += length > 0 ? length : 1;
  }
}

// Appends the characters of code page 866 text as the screen shows them.
void AppendCp866Cells(ScreenLine& line, std::string_view text) {
  for (char byte : text) {
    line.push_back(
        ScreenCell{ScreenGlyph(static_cast<unsigned char>(byte)), kPlainColour, kPlainBackground});
  }
}

// text split at its spaces into lines of at most width characters; a word
// longer than width is cut.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // Runs of spaces give empty words, which would otherwise add blanks to the line.
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // Only a word longer than width is cut here, since one that merely does not fit behind others
    // has already moved to a new line. With width 4, "terminal" becomes "term" and its rest is
    // dropped.
    line += word.substr(0, width - std::min(width, line.size()));
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

Browser::Browser(const SetBytes& set, const SetPaths& paths, const std::string& base)
    : drawing_(set, paths), base_(base) {}

BrowserOpening Browser::Open(const SetBytes& set, const SetPaths& paths, const std::string& base) {
  BrowserOpening opening;
  // The constructor is private, so std::make_unique could not call it. The browser reaches the
  // caller only once Prepare has succeeded; until then this pointer owns it.
  std::unique_ptr<Browser> browser(new Browser(set, paths, base));
  if (!browser->Prepare(set.names, opening.error)) return opening;
  opening.browser = std::move(browser);
  return opening;
}

bool Browser::Prepare(std::string_view name_list, std::string& error) {
  if (!drawing_.fault().empty()) {
    error = drawing_.fault();
    return false;
  }
  // Title and message are left out of the width, so a long base path never makes the terminal
  // count as too small.
  std::size_t widest = 0;
  for (std::int64_t page = 0; page < drawing_.Pages(); ++page) {
    ScreenWriter writer(false);
    if (!drawing_.DrawPage(page, page * drawing_.FilesPerPage(), {}, writer, error)) return false;
    for (const ScreenLine& line : writer.Lines()) widest = std::max(widest, line.size());
  }
  std::size_t most_lines = 0;  // of a file's info line and description lines
  for (std::int64_t file = 0; file < drawing_.files(); ++file) {
    ScreenWriter writer(false);
    if (!drawing_.DrawDescription(file, writer, error)) return false;
    most_lines = std::max(most_lines, writer.Lines().size());
    for (const ScreenLine& line : writer.Lines()) widest = std::max(widest, line.size());
  }
  names_ = ReadNameList(name_list);
  if (static_cast<std::int64_t>(names_.size()) < drawing_.files()) {
    error = drawing_.paths().names + ": file ends after " +
            Plural(static_cast<std::int64_t>(names_.size()), "name", "names") + "; " +
            drawing_.paths().pages + " names " + Plural(drawing_.files(), "file", "files");
    return false;
  }
  // Drops lines beyond the last file, so that names_, tagged_ and folded_names_ all have one entry
  // per file under the same index.
  names_.resize(static_cast<std::size_t>(drawing_.files()));
  // The title line and the message line frame the drawing.
  needed_lines_ = 1 + (drawing_.rows() + 2) + static_cast<std::int64_t>(most_lines) + 1;
  needed_columns_ = static_cast<std::int64_t>(widest);
  // Every page and file could be drawn, so the files hold a line for each
  // file and these fit in memory.
  std::size_t files = static_cast<std::size_t>(drawing_.files());
  tagged_.assign(files, false);
  folded_names_.reserve(files);
  for (std::int64_t file = 0; file < drawing_.files(); ++file) {
    // Searches match the names that the drawing gives, while TaggedNames returns those of the name
    // list; the two can differ.
    folded_names_.push_back(FoldName(drawing_.Name(file)));
  }
  return true;
}

void Browser::Resize(int lines, int columns) {
  lines_ = lines;
  columns_ = columns;
}

bool Browser::Fits() const { return lines_ >= needed_lines_ && columns_ >= needed_columns_; }

Browser::Outcome Browser::Handle(const BrowseKey& key) {
  bool quit_key = key.kind == Kind::kEscape || (key.kind == Kind::kText && key.text == U'q');
  if (!Fits()) return quit_key ? Outcome::kQuit : Outcome::kGoOn;
  // This comes before the quit test so that q can be typed into a search and Escape ends the
  // search, not the browser.
  if (searching_) {
    Type(key);
    return Outcome::kGoOn;
  }
  if (quit_key) return Outcome::kQuit;
  // Cleared before the key acts, so a message lasts for one key. The "/" that starts a search
  // passes here too, hence a search given up leaves no old message behind.
  message_.clear();
  Move(key);
  return Outcome::kGoOn;
}

void Browser::Move(const BrowseKey& key) {
  const std::int64_t files = drawing_.files();
  const std::int64_t columns = drawing_.columns();
  const std::int64_t per_page = drawing_.FilesPerPage();
  const std::int64_t last = files - 1;
  switch (key.kind) {
    case Kind::kRight:
      if (cursor_ < last) ++cursor_;
      break;
    case Kind::kLeft:
      if (cursor_ > 0) --cursor_;
      break;
    case Kind::kDown:
      // Rows run on from one page to the next, so the row below the page's
      // bottom is the next page's top.
      if (cursor_ + columns <= last) {
        cursor_ += columns;
      } else if (last / columns > cursor_ / columns) {
        // Reached when the cell below is empty but a later row exists. With 14 files in 3 columns,
        // 11 goes to 13 because 13 / 3 = 4 is more than 11 / 3 = 3; 12 is in row 4 already and
        // stays.
        cursor_ = last;
      }
      break;
    case Kind::kUp:
      if (cursor_ >= columns) cursor_ -= columns;
      break;
    case Kind::kPageDown:
      // The last page may lack the same cell: with 14 files, 6 to a page, 8 would go to 14 and is
      // held at 13.
      if (page() + 1 < drawing_.Pages()) cursor_ = std::min(cursor_ + per_page, last);
      break;
    case Kind::kPageUp:
      if (page() > 0) cursor_ -= per_page;
      break;
    case Kind::kHome:
      cursor_ = 0;
      break;
    case Kind::kEnd:
      cursor_ = last;
      break;
    case Kind::kText:
      if (key.text == U' ') {
        // The reference type writes through to the vector's bit; a plain bool would flip only a
        // copy.
        std::vector<bool>::reference tag = tagged_[static_cast<std::size_t>(cursor_)];
        tag = !tag;
        tagged_count_ += tag ? 1 : -1;
      } else if (key.text == U'/') {
        searching_ = true;
        typed_.clear();
      }
      break;
    default:
      break;
  }
}

void Browser::Type(const BrowseKey& key) {
  switch (key.kind) {
    case Kind::kText: {
      std::optional<unsigned char> byte = UnicodeToCp866(key.text);
      // Refuses control characters and whatever has no code page 866 byte; typed_ holds one byte
      // per character, so its size is the character count.
      if (byte && *byte >= 0x20 && *byte != 0x7F && typed_.size() < kNameWidth) {
        typed_ += static_cast<char>(*byte);
      }
      break;
    }
    case Kind::kBackspace:
      if (!typed_.empty()) typed_.pop_back();
      break;
    case Kind::kEnter:
      searching_ = false;
      // Enter alone runs the last search again.
      if (!typed_.empty()) last_search_ = typed_;
      // An empty start would match every name and move the cursor on by one, so nothing runs
      // before a first search.
      if (!last_search_.empty()) Search(last_search_);
      break;
    case Kind::kEscape:
      searching_ = false;
      break;
    default:
      break;
  }
}

void Browser::Search(const std::string& start) {
  const std::string folded = FoldName(start);
  const std::int64_t files = drawing_.files();
  // Starting at 1 tries the cursor's own file last, so repeating a search goes on to the next
  // match. From 8 of 14 files, a match at 5 comes at step 11: 19 % 14 = 5, and 19 >= 14 sets the
  // message.
  for (std::int64_t step = 1; step <= files; ++step) {
    std::int64_t file = (cursor_ + step) % files;
    if (folded_names_[static_cast<std::size_t>(file)].starts_with(folded)) {
      if (cursor_ + step >= files) message_ = "search went round from the first file";
      cursor_ = file;
      return;
    }
  }
  message_ = "no name begins with \"" + start + "\"";
}

std::string Browser::MessageLine() const { return searching_ ? "/" + typed_ : message_; }

std::vector<std::string> Browser::TaggedNames() const {
  std::vector<std::string> names;
  for (std::size_t file = 0; file < tagged_.size(); ++file) {
    if (tagged_[file]) names.push_back(names_[file]);
  }
  return names;
}

ScreenLine Browser::TitleLine() const {
  std::int64_t files = drawing_.files();
  std::string title = "file " + std::to_string(cursor_ + 1) + " of " + std::to_string(files) +
                      ", page " + std::to_string(page() + 1) + " of " +
                      std::to_string(drawing_.Pages());
  if (tagged_count_ > 0) title += ", " + std::to_string(tagged_count_) + " tagged";
  title += "  " + base_;
  ScreenLine line;
  // The base path is UTF-8, unlike the message line, which is code page 866.
  AppendUtf8Cells(line, title, drawing_.frame_colour(), drawing_.frame_background());
  // Carries the frame colours across at least the width of the drawing.
  while (static_cast<std::int64_t>(line.size()) < needed_columns_) {
    line.push_back(ScreenCell{U' ', drawing_.frame_colour(), drawing_.frame_background()});
  }
  return line;
}

std::vector<ScreenLine> Browser::TooSmallScreen() const {
  std::string text = "The terminal is " + std::to_string(columns_) + " x " +
                     std::to_string(lines_) + "; this set needs " +
                     std::to_string(needed_columns_) + " x " + std::to_string(needed_lines_) +
                     " (columns x lines). Make it larger, or press q to quit.";
  std::vector<ScreenLine> screen;
  // Needs a positive width, which Screen ensures by returning early; a negative one would turn
  // into a huge std::size_t.
  for (const std::string& text_line : WrapWords(text, static_cast<std::size_t>(columns_))) {
    if (static_cast<int>(screen.size()) == lines_) break;
    ScreenLine line;
    AppendCp866Cells(line, text_line);
    screen.push_back(std::move(line));
  }
  return screen;
}

std::vector<ScreenLine> Browser::Screen() const {
  if (lines_ <= 0 || columns_ <= 0) return {};
  if (!Fits()) return TooSmallScreen();
  std::vector<ScreenLine> screen;
  screen.push_back(TitleLine());
  ScreenWriter writer(true);
  std::string error;
  // Prepare drew every page and file, so these draw too.
  drawing_.DrawPage(page(), cursor_, tagged_, writer, error);
  drawing_.DrawDescription(cursor_, writer, error);
  for (const ScreenLine& line : writer.Lines()) screen.push_back(line);
  // Adds blank lines for a file with a shorter description, so the message line keeps its place.
  // When 8 lines are needed, a title, 4 page lines and an info line make 6, and one blank makes 7.
  screen.resize(static_cast<std::size_t>(needed_lines_ - 1));
  ScreenLine message;
  std::string text = MessageLine();
  if (text.empty()) {
    // Code page 866 takes one byte per cell, so the size of the text is its width in columns.
    text = static_cast<std::size_t>(columns_) >= kKeyLine.size() ? kKeyLine : kShortKeyLine;
  }
  AppendCp866Cells(message, text);
  screen.push_back(std::move(message));
  // Title and message may be wider than the terminal, as needed_columns_ does not count them.
  for (ScreenLine& line : screen) {
    if (line.size() > static_cast<std::size_t>(columns_)) {
      line.resize(static_cast<std::size_t>(columns_));
    }
  }
  return screen;
}

}  // namespace tabulon
