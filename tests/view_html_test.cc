// The real tabulon-view --html on sets written to disk: the page on
// standard output or put in place of an earlier one whole.
#ifdef TABULON_VIEW_BINARY

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon {
namespace {

namespace fs = std::filesystem;

class ViewHtmlTest : public ::testing::Test {
 protected:
  ViewHtmlTest() {
    area_.Write("lists/AREA.nmf", ThreeFileArea().names);
    area_.Write("lists/AREA.str", ThreeFileArea().pages);
    area_.Write("lists/AREA.dsk", ThreeFileArea().descriptions);
    area_.Write("www/area.html", "earlier page");
  }

  testing::RunResult View(const std::vector<std::string>& args) {
    return testing::RunProgram(TABULON_VIEW_BINARY, args);
  }

  // The names in the folder at the relative path.
  std::vector<std::string> Listing(const std::string& relative) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(area_.Path(relative))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing::Area area_;
};

TEST_F(ViewHtmlTest, PutsTheNewPageInPlaceOfTheEarlierOne) {
  if (!testing::HasPosixFileModes()) {
    GTEST_SKIP() << "checks permission bits and inode numbers, which Windows files lack";
  }
  ASSERT_EQ(chmod(area_.Path("www/area.html").c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(stat(area_.Path("www/area.html").c_str(), &before), 0);
  testing::RunResult result =
      View({"--html", area_.Path("lists/AREA"), "-o", area_.Path("www/area.html")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.console, "");
  std::string page = area_.Read("www/area.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<li id=\"BETA.TXT\">"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
  // A new file moved into place, and no temporary file left beside it.
  struct stat after {};
  ASSERT_EQ(stat(area_.Path("www/area.html").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(Listing("www"), std::vector<std::string>{"area.html"});
  // It keeps the permission bits of the page it replaced; a first page gets
  // those of any new file, readable by a web server that runs as another
  // user as far as the umask allows.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  std::string first = area_.Path("www/first.html");
  EXPECT_EQ(View({"--html", area_.Path("lists/AREA"), "-o", first}).status, 0);
  struct stat created {};
  ASSERT_EQ(stat(first.c_str(), &created), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(created.st_mode & 07777, 0666 & ~mask);

  // The same page on standard output.
  testing::RunResult printed = View({"--html", area_.Path("lists/AREA")});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.console, page);
}

TEST_F(ViewHtmlTest, LeavesTheEarlierPageWhenNoNewOneIsWritten) {
  // A set that fails the check.
  area_.Write("lists/AREA.nmf", "ALPHA.ARJ   \r\n");
  testing::RunResult refused =
      View({"--html", area_.Path("lists/AREA"), "-o", area_.Path("www/area.html")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.console.find(" warning(s) found, no page written\n"), std::string::npos)
      << refused.console;
  // An output folder that does not exist, and one that is a directory.
  std::string missing = area_.Path("none/area.html");
  testing::RunResult unwritable =
      View({"--html", area_.Path("lists/AREA"), "--force", "-o", missing});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.console, missing + " cannot be written\n\n");
  area_.MakeDirectory("www/dir.html");
  EXPECT_EQ(View({"--html", area_.Path("lists/AREA"), "--force", "-o", area_.Path("www/dir.html")})
                .status,
            2);
  EXPECT_EQ(area_.Read("www/area.html"), "earlier page");
  std::vector<std::string> names = Listing("www");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"area.html", "dir.html"}));
}

}  // namespace
}  // namespace tabulon

#endif  // TABULON_VIEW_BINARY
