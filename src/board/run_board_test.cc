// The board in this process, its areas (audit, run and web page) on threads
// over the system's platform in a scratch directory (with a fixed clock):
// what the threads share is only the queue and the summary, which
// ThreadSanitizer checks when the suite runs under it.
#include "board/run_board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/exit_status.h"
#include "platform/forwarding_platform.h"
#include "platform/system_paths.h"
#include "testing/fake_platform.h"
#include "testing/manual_page.h"
#include "testing/scratch_directory.h"

namespace tabulon {
namespace {

// The system's platform with a fixed clock, the program's path in bin/ of
// the scratch directory, and its console kept.
class BoardPlatform final : public ForwardingPlatform {
 public:
  BoardPlatform(Platform& system, std::string self) : ForwardingPlatform(system), self_(self) {}

  LocalTime Now() override { return LocalTime{2004, 3, 15, 10, 30, 0}; }
  std::optional<int> UtcOffsetMinutes() override { return std::nullopt; }
  // No web page can be written when pages_fail: its temporary file is
  // refused, as on a full disk.
  TemporaryFile CreateTemporary(const std::string& target) override {
    if (pages_fail && target.ends_with(".html")) return TemporaryFile{};
    return ForwardingPlatform::CreateTemporary(target);
  }
  std::optional<std::string> ExecutablePath() override { return self_; }
  bool WriteConsole(ConsoleStream, std::string_view bytes) override {
    console.append(bytes);
    return true;
  }

  std::string console;
  bool pages_fail = false;

 private:
  std::string self_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BoardThreads, RunsManyAreasAtOnceEachWithItsOwnSettingsAndLog) {
  ScratchDirectory scratch;
  const std::string root = scratch.path();
  WriteFile(root + "/files/FILES.BBS", "ONE.ZIP      first\r\nTWO.ZIP      second\r\n");
  WriteFile(root + "/files/ONE.ZIP", "1");
  WriteFile(root + "/files/TWO.ZIP", "22");
  WriteFile(root + "/bin/tabulon.ctl", "MaxRows 10\r\n");
  constexpr int kAreas = 12;
  std::string expected = "2004-03-15 10:30\n";
  for (int i = 0; i < kAreas; ++i) {
    const std::string name = "AREA" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(root + "/lists/" + name + ".lst", "../files ../pub/" + name + "\r\n");
    // Every third area has a control file of its own.
    if (i % 3 == 0)
      WriteFile(root + "/lists/" + name + ".ctl", "MaxRows " + std::to_string(5 + i) + "\r\n");
    expected +=
        name + ": published ../pub/" + name + ", 2 files; audit: no findings; web page written\n";
  }
  // A first night: nothing is new against an earlier set.
  expected += "new files: none tonight\n";
  expected += "12 areas: 12 published, 0 held, 0 failed; 24 files; 0 findings\n";
  std::filesystem::create_directories(root + "/pub");

  std::unique_ptr<Platform> system = MakeSystemPlatform(ConsoleText::kCp866);
  BoardPlatform platform(*system, root + "/bin/tabulon-board");
  EXPECT_EQ(
      RunBoard({"--jobs", "4", "--log", root + "/log", "--html", root + "/www", root + "/lists"},
               platform, nullptr),
      kBoardPublished);
  EXPECT_EQ(platform.console, "");
  EXPECT_EQ(ReadFile(root + "/log/summary.txt"), expected);
  // The settings of each area are its own: the row count of its pages.
  for (int i : {0, 1, 3}) {
    const std::string name = "AREA0" + std::to_string(i);
    const std::string pages = ReadFile(root + "/pub/" + name + ".str");
    EXPECT_TRUE(pages.starts_with("2\r\n" + std::to_string(i % 3 == 0 ? 5 + i : 10) + "\r\n"))
        << name << ": " << pages.substr(0, 12);
    EXPECT_TRUE(ReadFile(root + "/log/" + name + ".log").ends_with("done.\n"));
    EXPECT_TRUE(ReadFile(root + "/www/" + name + ".html").starts_with("<!DOCTYPE html>"));
  }
}

TEST(BoardThreads, APageThatCannotBeWrittenEndsTheNightTwoWithTheSetPublished) {
  ScratchDirectory scratch;
  const std::string root = scratch.path();
  WriteFile(root + "/files/FILES.BBS", "ONE.ZIP      first\r\n");
  WriteFile(root + "/files/ONE.ZIP", "1");
  WriteFile(root + "/bin/tabulon.ctl", "MaxRows 10\r\n");
  WriteFile(root + "/lists/ALPHA.lst", "../files ../pub/ALPHA\r\n");
  std::filesystem::create_directories(root + "/pub");

  std::unique_ptr<Platform> system = MakeSystemPlatform(ConsoleText::kCp866);
  BoardPlatform platform(*system, root + "/bin/tabulon-board");
  platform.pages_fail = true;
  EXPECT_EQ(RunBoard({"--html", root + "/www", root + "/lists"}, platform, nullptr), kBoardTrouble);
  const std::string line =
      "ALPHA: published ../pub/ALPHA, 1 file; audit: no findings; web page not written "
      "(ALPHA.log)\n";
  // The board's index cannot be written either; its path is joined with the
  // first separator of the directory given, which on Windows is the root's.
  const std::string separator = kSystemPathSyntax == PathSyntax::kDos ? "\\" : "/";
  EXPECT_EQ(platform.console, line + "tabulon-board: " + root + "/www" + separator +
                                  "index.html cannot be written\n");
  EXPECT_EQ(ReadFile(root + "/lists/summary.txt"),
            "2004-03-15 10:30\n" + line +
                "new files: none tonight\n"
                "1 area: 1 published, 0 held, 0 failed; 1 file; 0 findings\n");
  EXPECT_TRUE(ReadFile(root + "/pub/ALPHA.nmf").starts_with("ONE.ZIP"));
  EXPECT_FALSE(std::filesystem::exists(root + "/www/ALPHA.html"));
}

// The help follows the manual page; a usage error goes to standard error
// alone, naming what is wrong.
TEST(BoardCommandLine, HelpFollowsTheManualPageAndAUsageErrorGoesToStandardError) {
  FakePlatform platform;
  EXPECT_EQ(RunBoard({"--help"}, platform, nullptr), kBoardPublished);
  EXPECT_EQ(HelpAgainstManualPage(platform.console, "tabulon-board"), "");
  EXPECT_EQ(platform.error_console, "");
  platform.console.clear();
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "no LIST_DIRECTORY given"},
      {{"a", "b"}, "give one LIST_DIRECTORY only"},
      {{"--jobs", "0", "lists"}, "--jobs takes a number from 1 up, not '0'"},
      {{"--log"}, "--log needs a value"},
      {{"--dry-run=yes", "lists"}, "option '--dry-run' takes no value"},
      {{"--bogus", "lists"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    platform.error_console.clear();
    EXPECT_EQ(RunBoard(c.args, platform, nullptr), kBoardTrouble) << c.error;
    EXPECT_EQ(platform.console, "");
    EXPECT_EQ(platform.error_console,
              "tabulon-board: " + std::string(c.error) + "\nTry 'tabulon-board --help'.\n");
  }
  EXPECT_TRUE(platform.calls.empty());
}

}  // namespace
}  // namespace tabulon
