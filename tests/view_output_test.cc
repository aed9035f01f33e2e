// The real tabulon-view --html -o on what a POSIX system can have at the
// page's path: only a regular file is replaced; a device, a FIFO, a socket,
// a directory or a symbolic link is left as it is. And "-o -", and the
// temporary files that a killed run left.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

using Names = std::vector<std::string>;

class ViewOutputTest : public ::testing::Test {
 protected:
  ViewOutputTest() {
    area_.Write("lists/AREA.nmf", ThreeFileArea().names);
    area_.Write("lists/AREA.str", ThreeFileArea().pages);
    area_.Write("lists/AREA.dsk", ThreeFileArea().descriptions);
    area_.MakeDirectory("www");
  }

  RunResult Html(const std::string& output) {
    return StartProgram(TABULON_VIEW_BINARY, {"--html", "lists/AREA", "-o", output}, area_.root(),
                        {"ASAN_OPTIONS=detect_leaks=0"}, {})
        ->Wait();
  }

  // The kind and inode of what is at the relative path, not following a
  // link at its end.
  std::pair<mode_t, ino_t> Entry(const std::string& relative) {
    struct stat st {};
    if (lstat(area_.Path(relative).c_str(), &st) != 0) return {0, 0};
    return {st.st_mode & S_IFMT, st.st_ino};
  }

  Area area_;
};

TEST_F(ViewOutputTest, ReplacesNothingButARegularFile) {
  Names paths;
  ASSERT_EQ(mkfifo(area_.Path("www/fifo").c_str(), 0644), 0);
  paths.push_back("www/fifo");
  int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = area_.Path("www/socket");
  if (socket_path.size() < sizeof address.sun_path) {
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    paths.push_back("www/socket");
  }
  // A device like /dev/null, where the system lets the test make one.
  if (mknod(area_.Path("www/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    paths.push_back("www/null");
  }
  area_.MakeDirectory("www/dir.html");
  area_.Write("www/dir.html/inside", "x");
  paths.push_back("www/dir.html");
  // Symbolic links: to a page elsewhere, and to a FIFO, as /dev/stdout is.
  area_.Write("elsewhere/page.html", "not the page's");
  ASSERT_EQ(symlink("../elsewhere/page.html", area_.Path("www/link.html").c_str()), 0);
  ASSERT_EQ(symlink("fifo", area_.Path("www/stdout").c_str()), 0);
  paths.push_back("www/link.html");
  paths.push_back("www/stdout");

  for (const std::string& path : paths) {
    const auto before = Entry(path);
    RunResult run = Html(path);
    EXPECT_EQ(run.status, 2) << path << "\n" << Escaped(run.console);
    EXPECT_EQ(run.console, path + " cannot be written\n\n") << path;
    EXPECT_EQ(Entry(path), before) << path;
  }
  close(listening);
  char target[64] = {};
  EXPECT_GT(readlink(area_.Path("www/link.html").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "../elsewhere/page.html");
  EXPECT_EQ(area_.Read("elsewhere/page.html"), "not the page's");
  EXPECT_EQ(area_.Read("www/dir.html/inside"), "x");
  // Nothing was made beside them.
  EXPECT_EQ(area_.List("www").size(), paths.size()) << ::testing::PrintToString(area_.List("www"));
}

TEST_F(ViewOutputTest, WritesToStandardOutputForADash) {
  RunResult run = Html("-");
  EXPECT_EQ(run.status, 0) << Escaped(run.console.substr(0, 200));
  EXPECT_EQ(run.console.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_FALSE(area_.Exists("-"));
}

TEST_F(ViewOutputTest, RemovesTheTemporaryFilesThatAKilledRunLeft) {
  area_.Write("www/area.html", "earlier page");
  area_.Write("www/area.html.tmp-Ab12Cd", "half a page");
  area_.Write("www/other.html.tmp-Ab12Cd", "another page's");
  RunResult run = Html("www/area.html");
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_EQ(area_.List("www"), (Names{"area.html", "other.html.tmp-Ab12Cd"}));
  EXPECT_EQ(area_.Read("www/area.html").rfind("<!DOCTYPE html>\n", 0), 0u);
}

}  // namespace
}  // namespace tabulon::testing
