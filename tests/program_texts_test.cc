// Every program but tabulon itself on the command line's common questions:
// --help, --version, an unknown option and a missing argument, each on its
// stream with its first line and its status; and the colours of
// tabulon-view's drawing and tabulon-audit's report, written only where
// they belong: with standard output a pipe, a file and a terminal (a tmux
// pane), with and without NO_COLOR, and with each --color.
#if defined(TABULON_VIEW_BINARY) && defined(TABULON_AUDIT_BINARY) && \
    defined(TABULON_BOARD_BINARY) && defined(TABULON_MEND_BINARY)

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

// The first line of text, without its line end ("" when there is none).
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct Program {
  const char* name;
  const char* binary;
  const char* usage;    // the first line of --help
  const char* missing;  // the error of a command line without its operand
};

const Program kPrograms[] = {
    {"tabulon-view", TABULON_VIEW_BINARY, "Usage: tabulon-view --check BASE", "no BASE given"},
    {"tabulon-audit", TABULON_AUDIT_BINARY, "Usage: tabulon-audit [OPTION]... @PathNamesList...",
     "no @PathNamesList or LIST_DIRECTORY given"},
    {"tabulon-board", TABULON_BOARD_BINARY, "Usage: tabulon-board [OPTION]... LIST_DIRECTORY",
     "no LIST_DIRECTORY given"},
    {"tabulon-mend", TABULON_MEND_BINARY, "Usage: tabulon-mend [OPTION]... @PathNamesList...",
     "no @PathNamesList or LIST_DIRECTORY given"},
};

class ProgramTextsTest : public ::testing::Test {
 protected:
  // Runs program with args and the settings of env, its standard error
  // kept apart, with the clock of the programs under test (the board under
  // test on Windows needs it).
  RunResult Run(const char* program, const std::vector<std::string>& args,
                const std::vector<std::string>& env = {}) {
    RunOptions options;
    options.error_file = area_.Path("stderr.txt");
    std::vector<std::string> settings = TabulonEnvironment(options);
    settings.insert(settings.end(), env.begin(), env.end());
    RunResult result = StartProgram(program, args, "", settings, options)->Wait();
    errors_ = area_.Read("stderr.txt");
    return result;
  }

  Area area_;
  std::string errors_;  // the last run's standard error
};

TEST_F(ProgramTextsTest, EveryProgramAnswersTheCommonQuestionsAlike) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const std::string name = program.name;
    const std::string try_help = "Try '" + name + " --help'.\n";

    RunResult help = Run(program.binary, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(FirstLine(help.console), program.usage);
    EXPECT_EQ(errors_, "");

    RunResult version = Run(program.binary, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.console,
              name +
                  " 2.6\n"
                  "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n");
    EXPECT_EQ(errors_, "");

    RunResult unknown = Run(program.binary, {"--bogus", "x"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.console, "");
    EXPECT_EQ(errors_, name + ": unknown option '--bogus'\n" + try_help);

    RunResult missing = Run(program.binary, {});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.console, "");
    EXPECT_EQ(errors_, name + ": " + program.missing + "\n" + try_help);
  }
  // An option without its value names the option.
  const struct {
    const char* binary;
    std::vector<std::string> args;
    const char* error;
  } values[] = {
      {TABULON_VIEW_BINARY, {"AREA", "--page"}, "tabulon-view: --page needs a number\n"},
      {TABULON_AUDIT_BINARY, {"@a.lst", "--ctl"}, "tabulon-audit: --ctl needs a file\n"},
      {TABULON_BOARD_BINARY, {"--log"}, "tabulon-board: --log needs a value\n"},
      {TABULON_MEND_BINARY, {"@a.lst", "--only"}, "tabulon-mend: --only needs a class\n"},
  };
  for (const auto& c : values) {
    RunResult run = Run(c.binary, c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(FirstLine(errors_) + "\n", c.error);
  }
}

// What the colour tests run: tabulon-view drawing the example set, and
// tabulon-audit on an area that lists a missing file.
class ColourTest : public ProgramTextsTest {
 protected:
  ColourTest() {
    area_.Write("AREA.nmf", ThreeFileArea().names);
    area_.Write("AREA.str", ThreeFileArea().pages);
    area_.Write("AREA.dsk", ThreeFileArea().descriptions);
    area_.Write("files/FILES.BBS", "GONE.ZIP     gone\r\n");
    area_.Write("tabulon.ctl", "");
    area_.Write("area.lst", area_.Path("files") + " " + area_.Path("OUT") + "\r\n");
  }

  // The command of each program, with the options after it.
  std::vector<std::string> Drawing(const std::vector<std::string>& options) {
    std::vector<std::string> args = {area_.Path("AREA")};
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }
  std::vector<std::string> Audit(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--ctl", area_.Path("tabulon.ctl")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("@" + area_.Path("area.lst"));
    return args;
  }
};

// NO_COLOR as the environment has it: unset, empty or set.
enum class NoColor { kUnset, kEmpty, kSet };

struct ColourCase {
  NoColor no_color;
  std::vector<std::string> options;
  bool on_terminal;  // whether a terminal gets colours
  bool elsewhere;    // whether a pipe or a file gets them
};

const ColourCase kColourCases[] = {
    {NoColor::kUnset, {}, true, false},
    {NoColor::kEmpty, {}, true, false},
    {NoColor::kSet, {}, false, false},
    {NoColor::kUnset, {"--color=auto"}, true, false},
    {NoColor::kSet, {"--color=auto"}, false, false},
    {NoColor::kUnset, {"--color=always"}, true, true},
    {NoColor::kSet, {"--color", "always"}, true, true},
    {NoColor::kUnset, {"--color=never"}, false, false},
};

std::string Describe(const ColourCase& c) {
  std::string text = c.no_color == NoColor::kUnset   ? "NO_COLOR unset"
                     : c.no_color == NoColor::kEmpty ? "NO_COLOR empty"
                                                     : "NO_COLOR=1";
  for (const std::string& option : c.options) text += " " + option;
  return text;
}

std::string Setting(NoColor no_color) {
  return no_color == NoColor::kSet ? "NO_COLOR=1" : "NO_COLOR=";
}

TEST_F(ColourTest, APipeGetsColoursOnlyWhenTheyAreAskedFor) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(Describe(c));
    // An empty NO_COLOR counts as unset, so the test's own environment
    // cannot colour these runs.
    const std::vector<std::string> env = {Setting(c.no_color)};
    RunResult drawing = Run(TABULON_VIEW_BINARY, Drawing(c.options), env);
    EXPECT_EQ(drawing.status, 0) << errors_;
    EXPECT_TRUE(drawing.console.starts_with(c.elsewhere ? "\x1B[37;40m  \x1B[0m\n" : "  \n"))
        << drawing.console;
    EXPECT_EQ(drawing.console.find('\x1B') != std::string::npos, c.elsewhere);
    RunResult audit = Run(TABULON_AUDIT_BINARY, Audit(c.options), env);
    EXPECT_EQ(audit.status, 1) << audit.console << errors_;
    EXPECT_NE(audit.console.find(c.elsewhere ? "\x1B[1;35mwarning:\x1B[0m" : ": warning: "),
              std::string::npos)
        << audit.console;
    EXPECT_EQ(audit.console.find('\x1B') != std::string::npos, c.elsewhere);
  }
  // --no-color is never, whatever else says yes.
  RunResult plain = Run(TABULON_VIEW_BINARY, Drawing({"--no-color"}), {"NO_COLOR="});
  EXPECT_EQ(plain.console.find('\x1B'), std::string::npos);
}

#if !defined(_WIN32)
// Runs args with standard output the file at path, through sh.
std::vector<std::string> IntoFile(const std::string& path, const char* binary,
                                  const std::vector<std::string>& args) {
  std::vector<std::string> command = {"-c", "exec \"$@\" > \"$0\"", path, binary};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

TEST_F(ColourTest, AFileGetsColoursOnlyWhenTheyAreAskedFor) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(Describe(c));
    const std::vector<std::string> env = {Setting(c.no_color)};
    const std::string path = area_.Path("out.txt");
    EXPECT_EQ(Run("/bin/sh", IntoFile(path, TABULON_VIEW_BINARY, Drawing(c.options)), env).status,
              0)
        << errors_;
    const std::string drawing = area_.Read("out.txt");
    EXPECT_TRUE(drawing.starts_with(c.elsewhere ? "\x1B[37;40m" : "  \n")) << drawing;
    EXPECT_EQ(drawing.find('\x1B') != std::string::npos, c.elsewhere);
    EXPECT_EQ(Run("/bin/sh", IntoFile(path, TABULON_AUDIT_BINARY, Audit(c.options)), env).status, 1)
        << errors_;
    const std::string audit = area_.Read("out.txt");
    EXPECT_NE(audit.find("warning:"), std::string::npos) << audit;
    EXPECT_EQ(audit.find('\x1B') != std::string::npos, c.elsewhere);
  }
}
#endif

#if defined(TABULON_TMUX)
// The pane's command: the program with its arguments, NO_COLOR as its
// first argument says ("-" for unset), then its exit status in "status";
// it then waits to be ended with the server.
constexpr char kPaneScript[] =
    "no_color=$1; shift\n"
    "if [ \"$no_color\" = - ]; then unset NO_COLOR; else export NO_COLOR=\"$no_color\"; fi\n"
    "ASAN_OPTIONS=detect_leaks=0 \"$@\"\n"
    "echo $? > status.part && mv status.part status\n"
    "exec sleep 600\n";

class PaneColourTest : public ColourTest {
 protected:
  PaneColourTest() { area_.Write("pane.sh", kPaneScript); }
  ~PaneColourTest() override { Tmux({"kill-server"}); }

  RunResult Tmux(std::vector<std::string> args) {
    // Each pane on a server and socket of its own.
    args.insert(args.begin(), {"-S", area_.Path("tmux-" + std::to_string(servers_) + ".sock")});
    return RunProgram(TABULON_TMUX, args, {"LC_ALL=C.UTF-8"});
  }

  // What the pane shows after running binary with args in it, with the
  // colours of its text as escapes; its exit status in *status.
  std::string Pane(NoColor no_color, const char* binary, const std::vector<std::string>& args,
                   std::string* status) {
    Tmux({"kill-server"});
    ++servers_;
    std::remove(area_.Path("status").c_str());
    std::string command = "sh pane.sh '";
    command += no_color == NoColor::kUnset ? "-" : no_color == NoColor::kEmpty ? "" : "1";
    command += "' ";
    command += binary;
    for (const std::string& arg : args) command += " '" + arg + "'";
    RunResult start = Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "200", "-y", "50", "-c",
                            area_.root(), command});
    EXPECT_EQ(start.status, 0) << start.console;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((*status = area_.Read("status")) == "<missing>" &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Tmux({"capture-pane", "-p", "-e", "-J"}).console;
  }

  int servers_ = 0;
};

TEST_F(PaneColourTest, ATerminalGetsColoursUnlessNoColorOrTheOptionSaysNo) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(Describe(c));
    std::string status;
    const std::string drawing = Pane(c.no_color, TABULON_VIEW_BINARY, Drawing(c.options), &status);
    EXPECT_EQ(status, "0\n");
    EXPECT_NE(drawing.find("ALPHA.ARJ"), std::string::npos) << drawing;
    EXPECT_EQ(drawing.find('\x1B') != std::string::npos, c.on_terminal) << drawing;
    const std::string audit = Pane(c.no_color, TABULON_AUDIT_BINARY, Audit(c.options), &status);
    EXPECT_EQ(status, "1\n");
    EXPECT_NE(audit.find("warning:"), std::string::npos) << audit;
    EXPECT_EQ(audit.find('\x1B') != std::string::npos, c.on_terminal) << audit;
  }
}
#endif

}  // namespace
}  // namespace tabulon::testing

#endif
