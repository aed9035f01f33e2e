// The browser's terminal on Windows: the program's console, opened as
// CONIN$ and CONOUT$ whatever its standard input and output are, so that
// standard output stays free for the tagged names. It shows the browser on
// a screen buffer of its own, so the console's text is as it was once the
// browse ends, however it ends; reads the key events and follows the
// window's size; and paints every cell in its DOS colours, which are the
// console's own attributes. Ctrl-C and Ctrl-Break end it as SIGINT does.
#include <windows.h>

#include <atomic>
#include <csignal>
#include <new>
#include <string>
#include <vector>

#include "view/browse_terminal.h"

namespace tabulon {
namespace {

using Kind = BrowseKey::Kind;

// How long a wait for a key lasts before the loop looks for Ctrl-Break and
// a new window size again, in ms.
constexpr DWORD kKeyWaitMs = 100;

// Set by the console's control handler, which the system calls in a thread
// of its own: the one state it shares with the program.
std::atomic<bool> g_interrupted{false};

BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  g_interrupted = true;
  return TRUE;
}

BrowseKey KeyOf(const KEY_EVENT_RECORD& key) {
  switch (key.wVirtualKeyCode) {
    case VK_RIGHT:
      return BrowseKey::Of(Kind::kRight);
    case VK_LEFT:
      return BrowseKey::Of(Kind::kLeft);
    case VK_DOWN:
      return BrowseKey::Of(Kind::kDown);
    case VK_UP:
      return BrowseKey::Of(Kind::kUp);
    case VK_NEXT:
      return BrowseKey::Of(Kind::kPageDown);
    case VK_PRIOR:
      return BrowseKey::Of(Kind::kPageUp);
    case VK_HOME:
      return BrowseKey::Of(Kind::kHome);
    case VK_END:
      return BrowseKey::Of(Kind::kEnd);
    case VK_RETURN:
      return BrowseKey::Of(Kind::kEnter);
    case VK_ESCAPE:
      return BrowseKey::Of(Kind::kEscape);
    case VK_BACK:
      return BrowseKey::Of(Kind::kBackspace);
    default:
      break;
  }
  wchar_t text = key.uChar.UnicodeChar;
  // A character beyond the 16 bits comes in two halves, neither of which
  // code page 866 has.
  if (text == 0 || (text >= 0xD800 && text <= 0xDFFF)) return BrowseKey::Of(Kind::kOther);
  return BrowseKey::Text(static_cast<char32_t>(text));
}

// The size of the console window in columns and lines.
bool WindowSize(HANDLE screen, SHORT& columns, SHORT& lines) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return false;
  columns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  lines = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  return columns > 0 && lines > 0;
}

// Paints screen into the window of the screen buffer; false when the
// console refused it.
bool Paint(HANDLE buffer, const std::vector<ScreenLine>& screen, const Browser& browser) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return false;
  SMALL_RECT window = info.srWindow;
  const int columns = window.Right - window.Left + 1;
  const int lines = window.Bottom - window.Top + 1;
  CHAR_INFO blank;
  blank.Char.UnicodeChar = L' ';
  blank.Attributes = 7;  // light gray on black
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(lines),
                               blank);
  for (int y = 0; y < lines && static_cast<std::size_t>(y) < screen.size(); ++y) {
    const ScreenLine& line = screen[static_cast<std::size_t>(y)];
    for (int x = 0; x < columns && static_cast<std::size_t>(x) < line.size(); ++x) {
      const ScreenCell& cell = line[static_cast<std::size_t>(x)];
      CHAR_INFO& shown = cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                               static_cast<std::size_t>(x)];
      shown.Char.UnicodeChar = cell.glyph <= 0xFFFF && (cell.glyph < 0xD800 || cell.glyph > 0xDFFF)
                                   ? static_cast<wchar_t>(cell.glyph)
                                   : L'\uFFFD';
      shown.Attributes = static_cast<WORD>((cell.foreground & 15) | ((cell.background & 15) << 4));
    }
  }
  if (!WriteConsoleOutputW(buffer, cells.data(),
                           COORD{static_cast<SHORT>(columns), static_cast<SHORT>(lines)},
                           COORD{0, 0}, &window)) {
    return false;
  }
  CONSOLE_CURSOR_INFO cursor{1, FALSE};
  if (browser.searching() && browser.Fits() && !screen.empty()) {
    int y = static_cast<int>(screen.size()) - 1;
    int x = static_cast<int>(screen.back().size());
    SetConsoleCursorPosition(
        buffer, COORD{static_cast<SHORT>(info.srWindow.Left + (x < columns ? x : columns - 1)),
                      static_cast<SHORT>(info.srWindow.Top + y)});
    cursor.bVisible = TRUE;
  }
  SetConsoleCursorInfo(buffer, &cursor);
  return true;
}

// The browser's own screen buffer, shown for the object's lifetime, and the
// console's input mode and control handler while it is; all as they were
// after.
class BrowseScreen {
 public:
  BrowseScreen(HANDLE input, HANDLE output) : input_(input), output_(output) {
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) return;
    SHORT columns = 0;
    SHORT lines = 0;
    // The buffer as large as the window, so that it has nothing to scroll.
    if (WindowSize(output_, columns, lines)) {
      SetConsoleScreenBufferSize(buffer_, COORD{columns, lines});
    }
    have_mode_ = GetConsoleMode(input_, &mode_) != 0;
    g_interrupted = false;
    handler_ = SetConsoleCtrlHandler(OnControl, TRUE) != 0;
    // Keys and size events as they come, Ctrl-C among the keys, no echo.
    SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    shown_ = SetConsoleActiveScreenBuffer(buffer_) != 0;
  }
  ~BrowseScreen() {
    if (buffer_ == INVALID_HANDLE_VALUE) return;
    if (shown_) SetConsoleActiveScreenBuffer(output_);
    if (have_mode_) SetConsoleMode(input_, mode_);
    if (handler_) SetConsoleCtrlHandler(OnControl, FALSE);
    CloseHandle(buffer_);
  }
  BrowseScreen(const BrowseScreen&) = delete;
  BrowseScreen& operator=(const BrowseScreen&) = delete;

  bool ok() const { return buffer_ != INVALID_HANDLE_VALUE && shown_; }
  HANDLE buffer() const { return buffer_; }

 private:
  HANDLE input_;
  HANDLE output_;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  DWORD mode_ = 0;
  bool have_mode_ = false;
  bool handler_ = false;
  bool shown_ = false;
};

class ConsoleTerminal final : public BrowseTerminal {
 public:
  ~ConsoleTerminal() override { Close(); }
  std::string Open() override;
  BrowseEnd Run(Browser& browser) override;

 private:
  void Close() {
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
    input_ = output_ = INVALID_HANDLE_VALUE;
  }
  BrowseEnd Loop(Browser& browser, HANDLE buffer);

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

std::string ConsoleTerminal::Open() {
  auto open = [](const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  };
  input_ = open(L"CONIN$");
  output_ = open(L"CONOUT$");
  DWORD mode = 0;
  if (input_ == INVALID_HANDLE_VALUE || output_ == INVALID_HANDLE_VALUE ||
      !GetConsoleMode(input_, &mode) || !GetConsoleMode(output_, &mode)) {
    Close();
    return "the program has no console (CONIN$ and CONOUT$ cannot be opened)";
  }
  return "";
}

BrowseEnd ConsoleTerminal::Loop(Browser& browser, HANDLE buffer) {
  SHORT columns = 0;
  SHORT lines = 0;
  bool changed = true;
  while (true) {
    if (g_interrupted) return BrowseEnd{BrowseEnd::How::kSignal, SIGINT, ""};
    SHORT now_columns = 0;
    SHORT now_lines = 0;
    if (!WindowSize(buffer, now_columns, now_lines)) {
      return BrowseEnd{BrowseEnd::How::kError, 0, "--browse lost its console"};
    }
    if (now_columns != columns || now_lines != lines) {
      columns = now_columns;
      lines = now_lines;
      changed = true;
    }
    if (changed) {
      browser.Resize(lines, columns);
      if (!Paint(buffer, browser.Screen(), browser)) {
        return BrowseEnd{BrowseEnd::How::kError, 0, "--browse cannot write to the console"};
      }
      changed = false;
    }
    DWORD waited = WaitForSingleObject(input_, kKeyWaitMs);
    if (waited == WAIT_TIMEOUT) continue;
    INPUT_RECORD records[16];
    DWORD count = 0;
    if (waited != WAIT_OBJECT_0 || !ReadConsoleInputW(input_, records, 16, &count)) {
      return BrowseEnd{BrowseEnd::How::kError, 0, "--browse lost its console"};
    }
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) changed = true;
      if (records[i].EventType != KEY_EVENT || !records[i].Event.KeyEvent.bKeyDown) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      if (key.uChar.UnicodeChar == 3) return BrowseEnd{BrowseEnd::How::kSignal, SIGINT, ""};
      for (WORD repeat = 0; repeat < (key.wRepeatCount > 0 ? key.wRepeatCount : 1); ++repeat) {
        if (browser.Handle(KeyOf(key)) == Browser::Outcome::kQuit) return BrowseEnd{};
      }
      changed = true;
    }
  }
}

BrowseEnd ConsoleTerminal::Run(Browser& browser) {
  try {
    BrowseScreen screen(input_, output_);
    if (!screen.ok()) {
      return BrowseEnd{BrowseEnd::How::kError, 0, "--browse cannot make a screen of the console"};
    }
    return Loop(browser, screen.buffer());
  } catch (const std::bad_alloc&) {
    // The console is as it was by now.
    return BrowseEnd{BrowseEnd::How::kError, 0, "Out of memory"};
  }
}

}  // namespace

std::unique_ptr<BrowseTerminal> MakeBrowseTerminal() { return std::make_unique<ConsoleTerminal>(); }

}  // namespace tabulon
