// The browser of a set as a caller moves through it: the cursor over the
// names in the page's layout, the page it turns to, the tagged files, the
// search by a name's start, and the screen that shows them, for a terminal
// of a given size. It knows no terminal; a front end feeds it keys and sizes
// and paints its screen.
#ifndef TABULON_VIEW_BROWSE_MODEL_H_
#define TABULON_VIEW_BROWSE_MODEL_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "set/page_drawing.h"
#include "set/screen_text.h"
#include "set/set_bytes.h"

namespace tabulon {

// A key as the browser reads it.
struct BrowseKey {
  enum class Kind {
    kText,  // a character typed: text holds it
    kRight,
    kLeft,
    kDown,
    kUp,
    kPageDown,
    kPageUp,
    kHome,
    kEnd,
    kEnter,
    kEscape,
    kBackspace,
    kOther,  // any other key: ignored
  };
  Kind kind = Kind::kOther;
  char32_t text = 0;

  static BrowseKey Text(char32_t text) { return BrowseKey{Kind::kText, text}; }
  static BrowseKey Of(Kind kind) { return BrowseKey{kind, 0}; }
};

struct BrowserOpening;

class Browser final {
 public:
  enum class Outcome { kGoOn, kQuit };

  // Prepares the set at paths for browsing, with the cursor on its first
  // file and a terminal of no size. Fails, with the message of the page
  // drawing, when any page or any file's description cannot be drawn, and
  // when the name list holds no line for some file. base is the path the
  // title shows.
  static BrowserOpening Open(const SetBytes& set, const SetPaths& paths, const std::string& base);

  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Handles one key. While the terminal is too small only "q" and Escape
  // count; both quit. While a search is typed, characters that code page 866
  // has go into it (up to a name's 12), Backspace takes the last one back,
  // Enter searches and Escape gives the search up.
  Outcome Handle(const BrowseKey& key);

  // The terminal's size in lines and columns; the screen is made for it.
  void Resize(int lines, int columns);
  // True when the terminal holds the whole screen.
  bool Fits() const;

  // What the terminal is to show, at most its lines and in each at most its
  // columns: when it fits, the title line (file, page, tagged count and the
  // set's base path, in the frame colours), the page and the cursor's file
  // as the page drawing shows them, and on the screen's last line the search
  // being typed, the message of the last key, or when there is neither the
  // keys (all of them where the terminal is wide enough, else those that tag,
  // find and quit); when it does not fit, a message that asks for a larger
  // terminal.
  std::vector<ScreenLine> Screen() const;

  // The size the screen needs: the widest line that any page or file draws;
  // the title, the page's top line, rows and bottom line, the info line, the
  // most description lines that any file has, and the message line.
  std::int64_t NeededLines() const { return needed_lines_; }
  std::int64_t NeededColumns() const { return needed_columns_; }

  std::int64_t cursor() const { return cursor_; }  // from 0
  std::int64_t page() const { return cursor_ / drawing_.FilesPerPage(); }
  bool Tagged(std::int64_t file) const { return tagged_[static_cast<std::size_t>(file)]; }
  std::int64_t TaggedCount() const { return tagged_count_; }
  // The names of the tagged files as the name list holds them (code page
  // 866, without the blanks after them), in the order of the set.
  std::vector<std::string> TaggedNames() const;
  bool searching() const { return searching_; }
  // The text of the message line, in code page 866: the search typed after
  // "/", or the message of the last key ("" for none).
  std::string MessageLine() const;

 private:
  Browser(const SetBytes& set, const SetPaths& paths, const std::string& base);
  // Draws every page and file once and takes each file's name from the
  // name list; false with error at the first that cannot be drawn, or when
  // the name list ends too soon.
  bool Prepare(std::string_view name_list, std::string& error);

  void Move(const BrowseKey& key);
  void Type(const BrowseKey& key);
  void Search(const std::string& start);
  ScreenLine TitleLine() const;
  std::vector<ScreenLine> TooSmallScreen() const;

  const SetDrawing drawing_;
  std::string base_;
  std::int64_t needed_lines_ = 0;
  std::int64_t needed_columns_ = 0;
  int lines_ = 0;
  int columns_ = 0;
  std::int64_t cursor_ = 0;
  std::vector<bool> tagged_;
  std::int64_t tagged_count_ = 0;
  std::vector<std::string> names_;         // each file's line of the name list
  std::vector<std::string> folded_names_;  // each file's name through the name fold
  bool searching_ = false;
  std::string typed_;        // the search being typed
  std::string last_search_;  // the last search run
  std::string message_;
};

struct BrowserOpening {
  std::unique_ptr<Browser> browser;  // null when the set cannot be browsed
  std::string error;                 // why not, without a line end
};

}  // namespace tabulon

#endif  // TABULON_VIEW_BROWSE_MODEL_H_
