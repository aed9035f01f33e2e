// End-to-end runs killed outright (SIGKILL, as the out-of-memory killer or a
// power cut ends them) at each step of publishing a set, through strace's
// signal injection: at every hard link, move, removal, sync and write of the
// lock file. After each kill the set is whole (the earlier one or the new
// one) or every reader tells that it is mixed, and the next run leaves it
// whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

using Names = std::vector<std::string>;

// The sets before and after: the earlier one lists DELTA.ZIP where the new
// one lists GAMMA.ZIP, so that all three of its files differ from the new
// ones, while each has as many files as the other.
struct Sets {
  std::string names, pages, descriptions;
};

Sets ReadSet(const Area& area) {
  return Sets{area.Read("AREA.nmf"), area.Read("AREA.str"), area.Read("AREA.dsk")};
}

bool operator==(const Sets& a, const Sets& b) {
  return a.names == b.names && a.pages == b.pages && a.descriptions == b.descriptions;
}

// The example area with the earlier set written from the other FILES.BBS;
// returns that set.
Sets WriteAreaWithEarlierSet(Area& area) {
  WriteThreeFileArea(area);
  area.WriteSized("files/DELTA.ZIP", 7000, 1078739998);
  area.Write("area.lst", "files AREA");
  std::string files_bbs = ThreeFileArea().files_bbs;
  files_bbs.replace(files_bbs.find("GAMMA.ZIP"), 9, "DELTA.ZIP");
  const std::string golden = area.Read("files/FILES.BBS");
  area.Write("files/FILES.BBS", files_bbs);
  RunResult earlier = area.Run({"@area.lst"});
  EXPECT_EQ(earlier.status, 0) << Escaped(earlier.console);
  area.Write("files/FILES.BBS", golden);
  return ReadSet(area);
}

RunResult View(const Area& area, const std::vector<std::string>& args) {
  return StartProgram(TABULON_VIEW_BINARY, args, area.root(), {"ASAN_OPTIONS=detect_leaks=0"}, {})
      ->Wait();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

#ifdef TABULON_STRACE
constexpr char kStrace[] = TABULON_STRACE;
#else
constexpr char kStrace[] = "";
#endif

// Runs tabulon on the area, killed as it enters the n-th call (from 1) of
// the system calls named, as strace's -e inject takes them.
RunResult Kill(const Area& area, const std::string& call, int n) {
  return StartProgram(kStrace,
                      {"-f", "-qq", "-o", "/dev/null", "-e",
                       "inject=" + call + ":signal=SIGKILL:when=" + std::to_string(n),
                       area.binary(), "@area.lst"},
                      area.root(), TabulonEnvironment({}), {})
      ->Wait();
}

TEST(RunKill, AKillAtAnyStepOfPublishingLeavesASetToldMixedOrWholeAndTheNextRunMendsIt) {
  if (kStrace[0] == '\0' || access(kStrace, X_OK) != 0) {
    GTEST_SKIP() << "strace is not installed (the Debian package strace): the runs cannot be "
                    "killed at a chosen system call";
  }
  const GoldenArea golden = ThreeFileArea();
  const Sets fresh{golden.names, golden.pages, golden.descriptions};
  int mixed_seen = 0;
  // The calls of publishing: the second names of the earlier files, the
  // journal written and emptied, the syncs, the moves, the removals (each by
  // the names it has on one system or another; strace counts each call on
  // its own, and a run makes only one of each group).
  for (const char* call : {"?link,?linkat", "?rename,?renameat,?renameat2", "?unlink,?unlinkat",
                           "fsync", "ftruncate", "pwrite64"}) {
    for (int n = 1;; ++n) {
      ASSERT_LE(n, 16) << call << ": more calls than a run makes";
      Area area;
      const Sets earlier = WriteAreaWithEarlierSet(area);
      ASSERT_FALSE(earlier == fresh);
      const std::string label = std::string(call) + " " + std::to_string(n);
      RunResult killed = Kill(area, call, n);
      if (killed.status == 0) break;  // the run made fewer such calls
      ASSERT_EQ(killed.signal, SIGKILL) << label << "\n" << Escaped(killed.console);

      const Sets left = ReadSet(area);
      const bool whole = left == earlier || left == fresh;
      RunResult check = View(area, {"--check", "AREA"});
      if (whole) {
        EXPECT_EQ(check.status, 0) << label << "\n" << Escaped(check.console);
      } else {
        ++mixed_seen;
        EXPECT_EQ(check.status, 1) << label << "\n" << Escaped(check.console);
        EXPECT_TRUE(Contains(check.console, "AREA.lock: error: mixed set: ")) << label;
        // Every reader of the set tells it, and the page is not written.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"AREA"}, {"--html", "AREA", "-o", "page.html"}}) {
          RunResult view = View(area, args);
          EXPECT_EQ(view.status, 1) << label << " " << args[0] << "\n" << Escaped(view.console);
          EXPECT_TRUE(Contains(view.console, "mixed set: ")) << label << " " << args[0];
        }
        EXPECT_FALSE(area.Exists("page.html")) << label;
        // A run killed as it mends the set, before its first move, leaves it
        // mixed all the same.
        Kill(area, "?rename,?renameat,?renameat2", 1);
        EXPECT_EQ(View(area, {"--check", "AREA"}).status, 1) << label;
      }

      // The next run mends it and publishes its own set.
      RunResult next = area.Run({"@area.lst"});
      EXPECT_EQ(next.status, 0) << label << "\n" << Escaped(next.console);
      EXPECT_EQ(Contains(next.console, "mixed set of a run ended while it moved its files"), !whole)
          << label << "\n"
          << Escaped(next.console);
      EXPECT_TRUE(ReadSet(area) == fresh) << label;
      EXPECT_EQ(area.Read("AREA.lock"), "") << label;
      Names files = area.List();
      EXPECT_EQ(files, (Names{"AREA.dsk", "AREA.lock", "AREA.nmf", "AREA.str", "area.lst", "bin",
                              "files"}))
          << label;
      EXPECT_EQ(View(area, {"--check", "AREA"}).status, 0) << label;
    }
  }
  // The kills before the second and the third move.
  EXPECT_EQ(mixed_seen, 2);
}

}  // namespace
}  // namespace tabulon::testing
