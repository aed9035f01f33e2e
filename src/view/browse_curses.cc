// The browser's terminal through ncurses (its wide-character form): the
// only code of tabulon that knows a terminal. It draws on the program's own
// terminal, /dev/tty, so that standard input and output stay free for the
// caller (the tagged names go to standard output). It reads keys, follows the
// terminal's size (KEY_RESIZE after SIGWINCH), paints the browser's screen
// cell by cell in the 16 colours, and restores the terminal on every way
// out. The locale's character type is set only so that ncurses writes
// UTF-8; the set's bytes are never decoded through it.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "view/browse_terminal.h"

namespace tabulon {
namespace {

using Kind = BrowseKey::Kind;

// How long a key read waits before the loop looks for a signal again, and
// how long an Escape waits for the rest of a key's sequence, in ms.
constexpr int kKeyWaitMs = 100;
constexpr int kEscapeDelayMs = 25;

// The signal that asks the browse to end, 0 while none has come. The one
// state a signal handler may share with the program.
volatile sig_atomic_t pending_signal = 0;

extern "C" void NoteSignal(int number) { pending_signal = number; }

// Ctrl-C and Ctrl-\ of the terminal, and the signals that end a program.
// Ctrl-Z (SIGTSTP) ncurses handles itself: it gives the terminal back while
// the program is stopped and takes it again when it goes on.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Catches the ending signals for its lifetime, without restarting an
// interrupted read, and puts the earlier handlers back after.
class SignalCatcher {
 public:
  SignalCatcher() {
    pending_signal = 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], &action, &earlier_[i]);
    }
  }
  ~SignalCatcher() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], &earlier_[i], nullptr);
    }
  }
  SignalCatcher(const SignalCatcher&) = delete;
  SignalCatcher& operator=(const SignalCatcher&) = delete;

 private:
  struct sigaction earlier_[std::size(kEndingSignals)];
};

// The screen of ncurses on the terminal's streams, ended and freed with the
// object, which puts the terminal's modes back.
class CursesScreen {
 public:
  CursesScreen(std::FILE* output, std::FILE* input) : screen_(newterm(nullptr, output, input)) {}
  ~CursesScreen() {
    if (screen_ == nullptr) return;
    endwin();
    delscreen(screen_);
  }
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  bool ok() const { return screen_ != nullptr; }

 private:
  SCREEN* screen_;
};

// Makes the character type of the locale UTF-8: the environment's when it
// is, otherwise C.UTF-8. False when neither is to be had.
bool UseUtf8() {
  auto is_utf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  };
  if (std::setlocale(LC_CTYPE, "") != nullptr && is_utf8()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && is_utf8();
}

// The attributes and colour pair of each DOS colour pair, made as they are
// first needed.
class Palette {
 public:
  Palette() : colours_(has_colors() ? COLORS : 0), pairs_(has_colors() ? COLOR_PAIRS : 0) {}

  // The attributes and the pair for a cell.
  std::pair<attr_t, short> Of(int foreground, int background) {
    int fg = AnsiColour(foreground);
    int bg = AnsiColour(background);
    attr_t attributes = A_NORMAL;
    if (colours_ < 16) {
      // Eight colours: the light foregrounds in bold; a background without
      // colours at all in reverse.
      if (fg >= 8) attributes |= A_BOLD;
      fg %= 8;
      bg %= 8;
      if (colours_ < 8) return {attributes | (bg != 0 ? A_REVERSE : A_NORMAL), 0};
    }
    int key = fg * 16 + bg;
    auto found = made_.find(key);
    if (found != made_.end()) return {attributes, found->second};
    short pair = 0;
    if (next_ < pairs_ && next_ <= 0x7FFF) {
      pair = static_cast<short>(next_++);
      init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
    }
    made_.emplace(key, pair);  // pair 0, the terminal's own, once all are used
    return {attributes, pair};
  }

 private:
  int colours_;
  int pairs_;
  int next_ = 1;
  std::map<int, short> made_;
};

// Paints screen; false when writing it to the terminal failed.
bool Paint(const std::vector<ScreenLine>& screen, const Browser& browser, Palette& palette) {
  erase();
  int lines = getmaxy(stdscr);
  int columns = getmaxx(stdscr);
  for (int y = 0; y < lines && static_cast<std::size_t>(y) < screen.size(); ++y) {
    const ScreenLine& line = screen[static_cast<std::size_t>(y)];
    for (int x = 0; x < columns && static_cast<std::size_t>(x) < line.size(); ++x) {
      const ScreenCell& cell = line[static_cast<std::size_t>(x)];
      std::pair<attr_t, short> look = palette.Of(cell.foreground, cell.background);
      wchar_t text[2] = {static_cast<wchar_t>(cell.glyph), L'\0'};
      cchar_t shown;
      setcchar(&shown, text, look.first, look.second, nullptr);
      // The last cell of the last line cannot move the cursor on and so
      // answers ERR, written all the same.
      mvadd_wch(y, x, &shown);
    }
  }
  if (browser.searching() && browser.Fits() && !screen.empty()) {
    int y = static_cast<int>(screen.size()) - 1;
    int x = static_cast<int>(screen.back().size());
    move(y, x < columns ? x : columns - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  // ncurses drops a write that fails; the error it leaves is the one sign.
  // Nothing else that refresh calls fails on a terminal that works, and a
  // write cut short by a signal or a full buffer it makes again.
  errno = 0;
  refresh();
  return errno == 0 || errno == EINTR || errno == EAGAIN;
}

// Whether the terminal has gone (hung up, closed): reads then fail at once.
bool TerminalGone(int descriptor) {
  pollfd input{descriptor, POLLIN, 0};
  return ::poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

BrowseKey KeyOf(int read, wint_t key) {
  if (read == KEY_CODE_YES) {
    switch (key) {
      case KEY_RIGHT:
        return BrowseKey::Of(Kind::kRight);
      case KEY_LEFT:
        return BrowseKey::Of(Kind::kLeft);
      case KEY_DOWN:
        return BrowseKey::Of(Kind::kDown);
      case KEY_UP:
        return BrowseKey::Of(Kind::kUp);
      case KEY_NPAGE:
        return BrowseKey::Of(Kind::kPageDown);
      case KEY_PPAGE:
        return BrowseKey::Of(Kind::kPageUp);
      case KEY_HOME:
      case KEY_A1:
        return BrowseKey::Of(Kind::kHome);
      case KEY_END:
      case KEY_C1:
        return BrowseKey::Of(Kind::kEnd);
      case KEY_ENTER:
        return BrowseKey::Of(Kind::kEnter);
      case KEY_BACKSPACE:
        return BrowseKey::Of(Kind::kBackspace);
      default:
        return BrowseKey::Of(Kind::kOther);
    }
  }
  switch (key) {
    case 0x1B:
      return BrowseKey::Of(Kind::kEscape);
    case L'\n':
    case L'\r':
      return BrowseKey::Of(Kind::kEnter);
    case 0x08:
    case 0x7F:
      return BrowseKey::Of(Kind::kBackspace);
    default:
      return BrowseKey::Text(static_cast<char32_t>(key));
  }
}

// The process's controlling terminal.
constexpr char kTerminalPath[] = "/dev/tty";

// A stream of the terminal, closed with the object.
struct StreamCloser {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

class CursesTerminal final : public BrowseTerminal {
 public:
  std::string Open() override;
  BrowseEnd Run(Browser& browser) override;

 private:
  BrowseEnd Loop(Browser& browser);

  // The terminal, opened twice: ncurses reads keys from one stream and
  // writes the screen to the other.
  Stream input_;
  Stream output_;
};

std::string CursesTerminal::Open() {
  const std::string cannot = std::string(kTerminalPath) + " cannot be opened";
  int input = ::open(kTerminalPath, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (input < 0) {
    // A job of cron or a service has no controlling terminal.
    return errno == ENXIO ? cannot + ": the program has no controlling terminal" : cannot;
  }
  input_.reset(::fdopen(input, "r"));
  if (input_ == nullptr) {
    ::close(input);
    return cannot;
  }
  int output = ::open(kTerminalPath, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (output >= 0) output_.reset(::fdopen(output, "w"));
  if (output_ == nullptr) {
    if (output >= 0) ::close(output);
    input_.reset();
    return cannot;
  }
  if (isatty(input) != 1) {
    input_.reset();
    output_.reset();
    return cannot;
  }
  return "";
}

BrowseEnd CursesTerminal::Loop(Browser& browser) {
  Palette palette;
  bool changed = true;
  while (true) {
    if (pending_signal != 0) return BrowseEnd{BrowseEnd::How::kSignal, pending_signal, ""};
    if (changed) {
      browser.Resize(getmaxy(stdscr), getmaxx(stdscr));
      if (!Paint(browser.Screen(), browser, palette)) {
        return BrowseEnd{BrowseEnd::How::kError, 0, "--browse cannot write to the terminal"};
      }
      changed = false;
    }
    wint_t key = 0;
    int read = get_wch(&key);
    if (read == ERR && TerminalGone(fileno(input_.get()))) {
      return BrowseEnd{BrowseEnd::How::kError, 0, "--browse lost its terminal"};
    }
    if (read == ERR) continue;  // no key in time, or a signal came
    if (read == KEY_CODE_YES && key == KEY_RESIZE) {
      changed = true;
      continue;
    }
    if (browser.Handle(KeyOf(read, key)) == Browser::Outcome::kQuit) return BrowseEnd{};
    changed = true;
  }
}

BrowseEnd CursesTerminal::Run(Browser& browser) {
  try {
    if (!UseUtf8()) {
      return BrowseEnd{BrowseEnd::How::kError, 0,
                       "--browse needs a UTF-8 locale, and C.UTF-8 is missing"};
    }
    SignalCatcher signals;
    set_escdelay(kEscapeDelayMs);
    CursesScreen screen(output_.get(), input_.get());
    if (!screen.ok()) {
      const char* term = std::getenv("TERM");
      return BrowseEnd{BrowseEnd::How::kError, 0,
                       std::string("--browse cannot use the terminal type \"") +
                           (term != nullptr ? term : "") + "\""};
    }
    if (has_colors()) start_color();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    timeout(kKeyWaitMs);
    return Loop(browser);
  } catch (const std::bad_alloc&) {
    // The screen and the signal handlers are gone by now.
    return BrowseEnd{BrowseEnd::How::kError, 0, "Out of memory"};
  }
}

}  // namespace

std::unique_ptr<BrowseTerminal> MakeBrowseTerminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace tabulon
