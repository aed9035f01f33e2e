// tabulon-view --browse on a real terminal: the program runs in a pane of a
// tmux server of the test's own, drawing on it as its terminal while its
// standard output and error go to files; the test types keys into it and
// reads the screen back, plain and with its colours, checks that the
// terminal's settings are as before once the program has ended, and reads
// the tagged names that it printed.
#if defined(TABULON_VIEW_BINARY) && defined(TABULON_TMUX)

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/cp866_unicode.h"
#include "support/area.h"

namespace tabulon::testing {
namespace {

std::string Sp(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The 30 files of the area in code page 866, in the order of the set: two
// pages with the default layout of 2 columns and 14 rows, 28 files and 2.
const char* const kNames[30] = {
    "ALPHA.TXT",
    "BRAVO.TXT",
    "CHARLIE.TXT",
    "DELTA.TXT",
    "ECHO.TXT",
    "FOXTROT.TXT",
    "GOLF.TXT",
    "HOTEL.TXT",
    "INDIA.TXT",
    "JULIET.TXT",
    "KILO.TXT",
    "LIMA.TXT",
    "MIKE.TXT",
    "NOVEMBER.TXT",
    "OSCAR.TXT",
    "PAPA.TXT",
    "QUEBEC.TXT",
    "ROMEO.TXT",
    "SIERRA.TXT",
    "TANGO.TXT",
    "UNIFORM.TXT",
    "VICTOR.TXT",
    "WHISKEY.TXT",
    "XRAY.TXT",
    "YANKEE.TXT",
    "ZULU.TXT",
    "\x80\x90\x81\x93\x87.TXT",  // АРБУЗ.TXT
    "\x81\x80\x8D\x80\x8D.TXT",  // БАНАН.TXT
    "\x82\x88\x98\x8D\x9F.TXT",  // ВИШНЯ.TXT
    "\x83\x90\x93\x98\x80.TXT",  // ГРУША.TXT
};

// The pane's command, with the program (and what it runs under) as its
// arguments: it keeps the terminal's settings from before and after
// tabulon-view --browse and its exit status, and tabulon-view's process id
// in "pid", and then waits to be ended with the server. It runs the program
// as a job of its own, as an interactive shell does, so that Ctrl-Z stops
// it; a stopped program's settings go to "stty-stopped", and it is taken
// on again (fg) once the file "go" is there. What the shell itself says
// (that the job stopped) goes to "shell.log", not to the screen. The
// program's standard output goes to the file "stdout" (to the pane when
// BROWSE_STDOUT is /dev/tty), its standard error to "stderr".
constexpr char kScript[] =
    "exec 2> shell.log\n"
    "set -m\n"
    "trap : INT QUIT\n"  // Ctrl-C and Ctrl-\\ end tabulon-view, not the script
    "stty -g > stty-before\n"
    "sh -c 'echo $$ > pid; exec env TERM=tmux-256color LC_ALL=C.UTF-8 "
    "ASAN_OPTIONS=detect_leaks=0 \"$@\" --browse AREA > \"${BROWSE_STDOUT:-stdout}\" "
    "2> stderr' sh \"$@\"\n"
    "code=$?\n"
    "while [ \"$code\" = 148 ]; do\n"  // stopped by SIGTSTP
    "  stty -g > stty-stopped.part && mv stty-stopped.part stty-stopped\n"
    "  while [ ! -e go ]; do sleep 0.05; done\n"
    "  rm -f go\n"
    "  fg > /dev/null\n"
    "  code=$?\n"
    "done\n"
    "stty -g > stty-after\n"
    "echo \"$code\" > status.part && mv status.part status\n"
    "exec sleep 600\n";

// The browser's last line with no message: every key on the pane's 100
// columns, on fewer than 65 those that tag, find and quit.
const std::string kKeys =
    "\xE2\x86\x91\xE2\x86\x93\xE2\x86\x90\xE2\x86\x92 PgUp PgDn Home End move  Space tags  / "
    "finds a name  q quits";
const std::string kShortKeys = "Space tags  / finds a name  q quits";

constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(20);

// The lines of a screen without the blanks at their ends, and without the
// empty lines at its end, as capture-pane gives them.
std::string Trimmed(const std::string& screen) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < screen.size()) {
    std::size_t end = screen.find('\n', at);
    if (end == std::string::npos) end = screen.size();
    std::string line = screen.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One cell of a terminal: its character in UTF-8 and its ANSI colours 0 to
// 15.
struct Cell {
  std::string glyph = " ";
  int foreground = 7;
  int background = 0;
};

// The cells of terminal text with SGR colour codes, as the drawing writes
// them and as capture-pane -e gives them; a reset or a default colour is
// light gray on black.
std::vector<std::vector<Cell>> Cells(const std::string& text) {
  std::vector<std::vector<Cell>> lines(1);
  Cell pen;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      lines.emplace_back();
      ++at;
    } else if (text.compare(at, 2, "\x1B[") == 0) {
      std::size_t end = at + 2;
      while (end < text.size() &&
             ((text[end] >= '0' && text[end] <= '9') || text[end] == ';' || text[end] == '?')) {
        ++end;
      }
      if (end == text.size()) break;
      std::vector<int> numbers;
      std::string parameters = text.substr(at + 2, end - at - 2);
      std::size_t from = 0;
      while (from <= parameters.size()) {
        std::size_t semicolon = parameters.find(';', from);
        if (semicolon == std::string::npos) semicolon = parameters.size();
        numbers.push_back(std::atoi(parameters.substr(from, semicolon - from).c_str()));
        from = semicolon + 1;
      }
      for (std::size_t i = 0; text[end] == 'm' && i < numbers.size(); ++i) {
        int n = numbers[i];
        if (n == 0) pen = Cell{};
        if (n >= 30 && n <= 37) pen.foreground = n - 30;
        if (n >= 90 && n <= 97) pen.foreground = n - 90 + 8;
        if (n == 39) pen.foreground = 7;
        if (n >= 40 && n <= 47) pen.background = n - 40;
        if (n >= 100 && n <= 107) pen.background = n - 100 + 8;
        if (n == 49) pen.background = 0;
        if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
          (n == 38 ? pen.foreground : pen.background) = numbers[i + 2];
          i += 2;
        }
      }
      at = end + 1;
    } else {
      std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(text.substr(at)));
      Cell cell = pen;
      cell.glyph = text.substr(at, length);
      lines.back().push_back(cell);
      at += length;
    }
  }
  return lines;
}

// Whether the cells of a screen line show the same as the expected ones:
// the same characters on the same backgrounds, and the same foreground
// wherever a character is not blank. Missing cells at the end count as
// blanks on black.
::testing::AssertionResult SameCells(const std::vector<Cell>& actual,
                                     const std::vector<Cell>& expected) {
  std::size_t width = std::max(actual.size(), expected.size());
  for (std::size_t x = 0; x < width; ++x) {
    Cell a = x < actual.size() ? actual[x] : Cell{};
    Cell e = x < expected.size() ? expected[x] : Cell{};
    if (a.glyph != e.glyph || a.background != e.background ||
        (e.glyph != " " && a.foreground != e.foreground)) {
      return ::testing::AssertionFailure()
             << "column " << x << ": \"" << a.glyph << "\" " << a.foreground << " on "
             << a.background << ", expected \"" << e.glyph << "\" " << e.foreground << " on "
             << e.background;
    }
  }
  return ::testing::AssertionSuccess();
}

class BrowseTest : public ::testing::Test {
 protected:
  BrowseTest() {
    std::string files_bbs;
    for (int i = 0; i < 30; ++i) {
      std::string name = kNames[i];
      files_bbs += name + Sp(13 - static_cast<int>(name.size())) + "File number " +
                   std::to_string(i + 1) + "\r\n";
      if (i == 4) files_bbs += " > \x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0\r\n";  // Привет, мир
      area_.WriteSized("files/" + name, 101 + i);
    }
    area_.Write("files/FILES.BBS", files_bbs);
    area_.Write("area.lst", "files\nAREA\n");
    RunResult run = area_.Run({"@area.lst"});
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_TRUE(ConsistentSet(area_, "AREA"));
    area_.Write("browse.sh", kScript);
  }

  ~BrowseTest() override { StopServer(); }

  RunResult Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-S", area_.Path("tmux-" + std::to_string(servers_) + ".sock")});
    return RunProgram(TABULON_TMUX, args, {"LC_ALL=C.UTF-8"});
  }

  // Starts the server with tabulon-view --browse in a pane of 100 x 40,
  // run under the program and arguments of wrapper when given, its
  // standard output the file "stdout" or the pane.
  void StartServer(const std::vector<std::string>& wrapper = {}, bool output_to_pane = false) {
    std::string command = output_to_pane ? "BROWSE_STDOUT=/dev/tty sh browse.sh" : "sh browse.sh";
    for (const std::string& arg : wrapper) command += " '" + arg + "'";
    command += " " TABULON_VIEW_BINARY;
    RunResult start = Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "100", "-y", "40", "-c",
                            area_.root(), command});
    ASSERT_EQ(start.status, 0) << start.console;
    started_ = true;
  }

  void StopServer() {
    if (started_) Tmux({"kill-server"});
    started_ = false;
    ++servers_;  // the next server on a socket of its own
    for (const char* file : {"pid", "status", "stty-before", "stty-after", "stty-stopped", "go",
                             "shell.log", "stdout", "stderr"}) {
      std::remove(area_.Path(file).c_str());
    }
  }

  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys"};
    args.insert(args.end(), keys.begin(), keys.end());
    ASSERT_EQ(Tmux(args).status, 0);
  }
  // Types text as it is, not as key names.
  void Type(const std::string& text) { ASSERT_EQ(Tmux({"send-keys", "-l", text}).status, 0); }

  std::string Screen(bool colours = false) {
    return colours ? Tmux({"capture-pane", "-p", "-e"}).console
                   : Tmux({"capture-pane", "-p"}).console;
  }

  // Waits for the pane to show expected (compared as Trimmed) and tells
  // whether it came in time, with the last screen when not.
  ::testing::AssertionResult Shows(const std::string& expected) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string screen;
    do {
      screen = Trimmed(Screen());
      if (screen == Trimmed(expected)) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure() << "the pane shows\n"
                                         << screen << "instead of\n"
                                         << Trimmed(expected);
  }

  // Waits for the file at the relative path to be there; its bytes, or ""
  // when it did not come.
  std::string Awaited(const std::string& file) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!area_.Exists(file) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(kPoll);
    }
    return area_.Exists(file) ? area_.Read(file) : "";
  }
  // Waits for tabulon-view to end; its exit status, or "" when it did not.
  std::string Ended() { return Awaited("status"); }

  // The page drawing of tabulon-view for page and file, from 1.
  std::string Drawing(int page, int select, bool colours = false) {
    std::vector<std::string> args = {area_.Path("AREA"), "--page", std::to_string(page), "--select",
                                     std::to_string(select)};
    args.push_back(colours ? "--color=always" : "--no-color");
    RunResult drawing = RunProgram(TABULON_VIEW_BINARY, args, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(drawing.status, 0) << drawing.console;
    return drawing.console;
  }

  // The browser's screen: the title, the drawing, and on the 21st line (the
  // title, 16 lines of the page, the info line, at most two description
  // lines, the message line) the message, or the keys.
  std::string BrowseScreen(const std::string& title, const std::string& drawing,
                           const std::string& message = kKeys) {
    std::string screen = title + "\n" + drawing;
    for (std::size_t lines =
             1 + static_cast<std::size_t>(std::count(drawing.begin(), drawing.end(), '\n'));
         lines < 20; ++lines) {
      screen += "\n";
    }
    return screen + message + "\n";
  }

  Area area_;
  bool started_ = false;
  int servers_ = 0;
};

TEST_F(BrowseTest, EachKeyLeavesTheDrawingOfItsFileAndPage) {
  StartServer();
  ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));

  Keys({"Right", "Down"});
  ASSERT_TRUE(Shows(BrowseScreen("file 4 of 30, page 1 of 2  AREA", Drawing(1, 4))));
  // In the set's colours: the title black on green, then the page as its
  // coloured drawing shows it, DELTA.TXT white on blue.
  std::vector<std::vector<Cell>> screen = Cells(Screen(true));
  std::vector<std::vector<Cell>> drawing = Cells(Drawing(1, 4, true));
  ASSERT_GE(screen.size(), 19u);
  EXPECT_EQ(screen[0][0].foreground, 0);
  EXPECT_EQ(screen[0][0].background, 2);
  for (std::size_t line = 0; line + 1 < drawing.size(); ++line) {
    EXPECT_TRUE(SameCells(screen[line + 1], drawing[line])) << "line " << line + 1;
  }
  EXPECT_EQ(screen[3][15].glyph, "D");
  EXPECT_EQ(screen[3][15].foreground, 15);
  EXPECT_EQ(screen[3][15].background, 4);

  // Page Down keeps the cell, past the last file the last one.
  Keys({"NPage"});
  ASSERT_TRUE(Shows(BrowseScreen("file 30 of 30, page 2 of 2  AREA", Drawing(2, 30))));
  Keys({"Home"});
  ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));

  // End, worked out by hand: page 2 with the up marker, its thumb on the
  // last row, and the info and description of ГРУША.TXT.
  Keys({"End"});
  std::string shade = "\xE2\x96\x93";
  std::string end_screen =
      "file 30 of 30, page 2 of 2  AREA\n"
      " \xE2\x96\xB2\n"
      " \xD0\x92\xD0\x98\xD0\xA8\xD0\x9D\xD0\xAF.TXT" +
      Sp(5) + "\xD0\x93\xD0\xA0\xD0\xA3\xD0\xA8\xD0\x90.TXT" + Sp(5) + shade + "\n";
  for (int row = 1; row < 13; ++row) end_screen += Sp(29) + shade + "\n";
  end_screen += Sp(29) +
                "\xE2\x96\x88\n"
                "\n"
                "10-Mar-2004\xE2\x96\xA0   130\n"
                "File number 30\n"
                "\n" +
                kKeys + "\n";
  ASSERT_TRUE(Shows(end_screen));

  // Space tags ГРУША.TXT: yellow on blue under the cursor, yellow on black
  // once the cursor has moved on.
  Keys({"Space"});
  ASSERT_TRUE(Shows(BrowseScreen("file 30 of 30, page 2 of 2, 1 tagged  AREA", Drawing(2, 30))));
  screen = Cells(Screen(true));
  EXPECT_EQ(screen[2][15].foreground, 11);
  EXPECT_EQ(screen[2][15].background, 4);
  Keys({"Left"});
  ASSERT_TRUE(Shows(BrowseScreen("file 29 of 30, page 2 of 2, 1 tagged  AREA", Drawing(2, 29))));
  screen = Cells(Screen(true));
  EXPECT_EQ(screen[2][15].foreground, 11);
  EXPECT_EQ(screen[2][15].background, 0);
  EXPECT_EQ(screen[2][1].foreground, 15);
  EXPECT_EQ(screen[2][1].background, 4);

  // A lower-case Cyrillic а finds АРБУЗ.TXT round the end, not the Latin
  // ALPHA.TXT.
  Keys({"/"});
  Type("\xD0\xB0");
  Keys({"Enter"});
  ASSERT_TRUE(Shows(BrowseScreen("file 27 of 30, page 1 of 2, 1 tagged  AREA", Drawing(1, 27),
                                 "search went round from the first file")));
  Keys({"/"});
  Type("zz");
  ASSERT_TRUE(
      Shows(BrowseScreen("file 27 of 30, page 1 of 2, 1 tagged  AREA", Drawing(1, 27), "/zz")));
  Keys({"Enter"});
  ASSERT_TRUE(Shows(BrowseScreen("file 27 of 30, page 1 of 2, 1 tagged  AREA", Drawing(1, 27),
                                 "no name begins with \"zz\"")));

  Keys({"q"});
  EXPECT_EQ(Ended(), "0\n");
  EXPECT_EQ(area_.Read("stty-after"), area_.Read("stty-before"));
  EXPECT_TRUE(Shows(""));  // the screen from before the browser
  EXPECT_EQ(area_.Read("stdout"), "\x83\x90\x93\x98\x80.TXT\n");  // ГРУША.TXT
  EXPECT_EQ(area_.Read("stderr"), "");
}

// Tagged files, and only those still tagged at the end, go to standard
// output on q, one name a line in code page 866 and the order of the set,
// once the terminal is restored.
TEST_F(BrowseTest, TheTaggedNamesGoToStandardOutputOnQuit) {
  StartServer();
  ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));
  Keys({"End", "Space", "Up", "Space", "Home", "Right", "Space", "Space", "Right", "Space"});
  ASSERT_TRUE(Shows(BrowseScreen("file 3 of 30, page 1 of 2, 3 tagged  AREA", Drawing(1, 3))));
  // The last line holds the keys, light gray on black.
  std::vector<std::vector<Cell>> screen = Cells(Screen(true));
  ASSERT_GE(screen.size(), 21u);
  EXPECT_EQ(screen[20][0].glyph, "\xE2\x86\x91");
  EXPECT_EQ(screen[20][0].foreground, 7);
  EXPECT_EQ(screen[20][0].background, 0);
  Keys({"q"});
  EXPECT_EQ(Ended(), "0\n");
  EXPECT_EQ(area_.Read("stty-after"), area_.Read("stty-before"));
  EXPECT_TRUE(Shows(""));
  // CHARLIE.TXT, БАНАН.TXT (a row above the last file) and ГРУША.TXT.
  EXPECT_EQ(area_.Read("stdout"),
            "CHARLIE.TXT\n\x81\x80\x8D\x80\x8D.TXT\n\x83\x90\x93\x98\x80.TXT\n");
  EXPECT_EQ(area_.Read("stderr"), "");

  // Quit with nothing tagged: nothing on standard output.
  StopServer();
  StartServer();
  ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));
  Keys({"Escape"});
  EXPECT_EQ(Ended(), "0\n");
  EXPECT_EQ(area_.Read("stdout"), "");

  // With standard output the terminal itself, the names come below the
  // screen from before the browser, once it is back.
  StopServer();
  StartServer({}, true);
  ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));
  Keys({"Space", "Right", "Space", "q"});
  EXPECT_EQ(Ended(), "0\n");
  EXPECT_TRUE(Shows("ALPHA.TXT\nBRAVO.TXT\n"));
}

TEST_F(BrowseTest, ATerminalTooSmallIsToldSoUntilItGrows) {
  StartServer();
  std::string first = BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1));
  ASSERT_TRUE(Shows(first));
  struct Case {
    const char* columns;
    const char* lines;
    const char* screen;
  } cases[] = {
      {"20", "10",
       "The terminal is 20 x\n10; this set needs\n45 x 21 (columns x\nlines). Make it\n"
       "larger, or press q\nto quit.\n"},
      // One column short, then one line.
      {"44", "40",
       "The terminal is 44 x 40; this set needs 45 x\n21 (columns x lines). Make it larger, or\n"
       "press q to quit.\n"},
      {"45", "20",
       "The terminal is 45 x 20; this set needs 45 x\n21 (columns x lines). Make it larger, or\n"
       "press q to quit.\n"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Tmux({"resize-window", "-x", c.columns, "-y", c.lines}).status, 0);
    EXPECT_TRUE(Shows(c.screen)) << c.columns << " x " << c.lines;
    ASSERT_EQ(Tmux({"resize-window", "-x", "100", "-y", "40"}).status, 0);
    EXPECT_TRUE(Shows(first));
  }
  // Just large enough, the keys that tag, find and quit on the last line.
  ASSERT_EQ(Tmux({"resize-window", "-x", "45", "-y", "21"}).status, 0);
  EXPECT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1), kShortKeys)));
  Keys({"q"});
  EXPECT_EQ(Ended(), "0\n");
}

TEST_F(BrowseTest, ASignalEndsTheBrowserWithTheTerminalRestored) {
  struct Case {
    int signal;
    const char* status;
    const char* key;  // the key by which the terminal sends it, if any
  } cases[] = {{SIGTERM, "143\n", nullptr},
               {SIGINT, "130\n", "C-c"},
               {SIGQUIT, "131\n", "C-\\"},
               {SIGHUP, "129\n", nullptr}};
  for (const Case& c : cases) {
    StartServer();
    ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));
    if (c.key != nullptr) {
      Keys({c.key});
    } else {
      int pid = std::atoi(area_.Read("pid").c_str());
      ASSERT_GT(pid, 1);
      ASSERT_EQ(kill(pid, c.signal), 0);
    }
    EXPECT_EQ(Ended(), c.status) << c.signal;
    EXPECT_EQ(area_.Read("stty-after"), area_.Read("stty-before")) << c.signal;
    EXPECT_TRUE(Shows("")) << c.signal;
    StopServer();
  }
}

// Ctrl-Z stops the browser with the terminal given back as it was, and fg
// takes it on again where it was.
TEST_F(BrowseTest, CtrlZGivesTheTerminalBackUntilFg) {
  StartServer();
  const std::string first = BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1));
  ASSERT_TRUE(Shows(first));
  Keys({"C-z"});
  EXPECT_EQ(Awaited("stty-stopped"), area_.Read("stty-before"));
  EXPECT_TRUE(Shows(""));  // the screen from before the browser
  area_.Write("go", "");
  EXPECT_TRUE(Shows(first));
  Keys({"Right"});
  EXPECT_TRUE(Shows(BrowseScreen("file 2 of 30, page 1 of 2  AREA", Drawing(1, 2))));
  Keys({"q"});
  EXPECT_EQ(Ended(), "0\n");
  EXPECT_EQ(area_.Read("stty-after"), area_.Read("stty-before"));
  EXPECT_TRUE(Shows(""));
}

#ifdef FAILING_ALLOC_LIBRARY
// Memory that runs out for good while the browser shows the set: it ends
// with the terminal given back, and says so.
TEST_F(BrowseTest, OutOfMemoryEndsTheBrowserWithTheTerminalRestored) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the sanitizer keeps its own malloc";
  StartServer({"env", "LD_PRELOAD=" FAILING_ALLOC_LIBRARY});
  ASSERT_TRUE(Shows(BrowseScreen("file 1 of 30, page 1 of 2  AREA", Drawing(1, 1))));
  int pid = std::atoi(area_.Read("pid").c_str());
  ASSERT_GT(pid, 1);
  ASSERT_EQ(kill(pid, SIGUSR2), 0);
  Keys({"Right"});  // the next screen needs memory
  EXPECT_EQ(Ended(), "2\n");
  EXPECT_EQ(area_.Read("stty-after"), area_.Read("stty-before"));
  EXPECT_TRUE(Shows(""));
  EXPECT_EQ(area_.Read("stderr"), "Out of memory\n\n");
  EXPECT_EQ(area_.Read("stdout"), "");
}
#endif

#ifdef TABULON_STRACE
// A write to the terminal that fails ends the browser with the terminal
// given back and a message.
TEST_F(BrowseTest, AWriteThatFailsEndsTheBrowserWithTheTerminalRestored) {
  // The third write to the terminal, whatever else the program writes.
  StartServer({"sh", "-c",
               "exec " TABULON_STRACE " -f -qq -o /dev/null -P /dev/tty -e "
               "inject=write:error=EIO:when=3 \"$@\"",
               "sh"});
  EXPECT_EQ(Ended(), "1\n");
  EXPECT_EQ(area_.Read("stty-after"), area_.Read("stty-before"));
  EXPECT_TRUE(Shows(""));
  EXPECT_EQ(area_.Read("stderr"), "--browse cannot write to the terminal\n\n");
  EXPECT_EQ(area_.Read("stdout"), "");
}
#endif

}  // namespace
}  // namespace tabulon::testing

#endif  // TABULON_VIEW_BINARY && TABULON_TMUX
