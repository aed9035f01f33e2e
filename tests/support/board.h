// A board in a scratch folder for the end-to-end tests of tabulon-board:
// tabulon and tabulon-board in bin/ beside the example area's control file,
// the example area's files in files/, the lists in lists/ and the sets going
// to pub/, and tabulon-board run there with a fixed clock.
#ifndef TABULON_TESTS_SUPPORT_BOARD_H_
#define TABULON_TESTS_SUPPORT_BOARD_H_

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {

inline constexpr char kBoardEarlierNames[] = "EARLIER.ZIP \r\n";
inline constexpr char kBoardEarlierPages[] = "earlier pages\r\n";
inline constexpr char kBoardEarlierDescriptions[] = "earlier descriptions\r\n";

class Board {
 public:
  Board() {
    WriteThreeFileArea(area_);
    LinkInto(TABULON_BOARD_BINARY, "bin/tabulon-board" TABULON_EXECUTABLE_SUFFIX);
    area_.MakeDirectory("lists");
    area_.MakeDirectory("pub");
  }

  const Area& area() const { return area_; }
  std::string Path(const std::string& relative) const { return area_.Path(relative); }
  void Write(const std::string& relative, const std::string& bytes) {
    area_.Write(relative, bytes);
  }
  std::string Read(const std::string& relative) const { return area_.Read(relative); }
  void WriteSized(const std::string& relative, std::int64_t size, std::int64_t unix_time) {
    area_.WriteSized(relative, size, unix_time);
  }

  // The list lists/name.lst.
  void List(const std::string& name, const std::string& bytes) {
    Write("lists/" + name + ".lst", bytes);
  }

  // Runs tabulon-board in the board's folder, the clock fixed as for
  // tabulon's own end-to-end runs.
  RunResult Night(const std::vector<std::string>& args) const {
    return StartNight(args, {})->Wait();
  }
  std::unique_ptr<RunningProgram> StartNight(const std::vector<std::string>& args,
                                             const RunOptions& options) const {
    return StartProgram(Path("bin/tabulon-board" TABULON_EXECUTABLE_SUFFIX), args, area_.root(),
                        TabulonEnvironment(options), options);
  }

  // Runs `tabulon @name.lst` in lists/, as a copy of tabulon beside a
  // control file holding control (in alone/, so that bin/ stays as it is).
  RunResult Alone(const std::string& name, const std::string& control) {
    LinkInto(TABULON_BINARY, "alone/tabulon" TABULON_EXECUTABLE_SUFFIX);
    Write("alone/tabulon.ctl", control);
    RunOptions options;
    return StartProgram(Path("alone/tabulon" TABULON_EXECUTABLE_SUFFIX), {"@" + name + ".lst"},
                        Path("lists"), TabulonEnvironment(options), options)
        ->Wait();
  }

  // The three files of the set at base (relative to the folder).
  std::string Set(const std::string& base) const {
    return Read(base + ".nmf") + "|" + Read(base + ".str") + "|" + Read(base + ".dsk");
  }
  void WriteEarlierSet(const std::string& base, const std::string& names = kBoardEarlierNames) {
    Write(base + ".nmf", names);
    Write(base + ".str", kBoardEarlierPages);
    Write(base + ".dsk", kBoardEarlierDescriptions);
  }
  std::string EarlierSet(const std::string& names = kBoardEarlierNames) const {
    return names + "|" + std::string(kBoardEarlierPages) + "|" + kBoardEarlierDescriptions;
  }
  std::string ExampleSet() const {
    const GoldenArea golden = ThreeFileArea();
    return golden.names + "|" + golden.pages + "|" + golden.descriptions;
  }

 private:
  void LinkInto(const std::string& program, const std::string& relative) {
    area_.MakeDirectory(std::filesystem::path(relative).parent_path().string());
    std::error_code error;
    if (std::filesystem::exists(FsPath(Path(relative)), error)) return;
    std::filesystem::create_hard_link(FsPath(program), FsPath(Path(relative)), error);
    if (error) std::filesystem::copy_file(FsPath(program), FsPath(Path(relative)));
  }

  Area area_;
};

// tabulon's console on the example area whose list names "../files" and
// the base base.
inline std::string PublishedConsole(const std::string& base) {
  return "Tabulon v2.6\n\n"
         "parsing config.. \n"
         "processing ../files/FILES.BBS..\n"
         "\xC0 3 file(s) found\n"
         "sorting files..\n"
         "writing filenames (" +
         base + ".nmf)..\n" + "writing screen pages (" + base + ".str)..\n" +
         "writing descriptions (" + base + ".dsk)..\n" + "done.\n";
}

}  // namespace tabulon::testing

#endif  // TABULON_TESTS_SUPPORT_BOARD_H_
