#include "pages/html_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set/problem.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"
#include "testing/golden_set.h"

namespace tabulon {
namespace {

// What the caller puts before each message: the board names the page.
const std::string kBanner = "web page area.html:\n";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class RunHtmlTest : public testing::Test {
 protected:
  // The earlier page has a text of its own, so a test can tell an untouched file from a replaced
  // or half-written one.
  RunHtmlTest() {
    platform_.SetFile("lists/AREA.nmf", ThreeFileArea().names);
    platform_.SetFile("lists/AREA.str", ThreeFileArea().pages);
    platform_.SetFile("lists/AREA.dsk", ThreeFileArea().descriptions);
    platform_.SetFile("www/area.html", "earlier page");
    command_.base = "lists/AREA";
  }

  // Runs the command with a check that finds problems_ and keeps the names
  // file and the paths it was handed.
  PageOutcome Run() {
    HtmlSetCheck check = [this](const SetBytes& set, const SetPaths& paths) {
      // Copied, because the bytes belong to local strings of the run and are gone when RunHtml
      // returns.
      checked_names_.push_back(std::string(set.names));
      checked_paths_.push_back(paths.names);
      return problems_;
    };
    // Each run gets a new console: RunHtml turns its outcome into kTrouble when the console has
    // failed, and a failure in one run must not count against the next.
    Console console(faulty_);
    return RunHtml(command_, check, faulty_, console, kBanner);
  }

  FakePlatform platform_;
  // Must stay below platform_, since members are initialised in the order of their declaration and
  // this one is built on it.
  FaultyPlatform faulty_{platform_};
  HtmlCommand command_;
  // Empty unless a test fills it, which makes the check pass.
  std::vector<Problem> problems_;
  // Gains one entry for each call of the check, so its size also tells whether the check ran at
  // all.
  std::vector<std::string> checked_names_;
  std::vector<std::string> checked_paths_;
};

TEST_F(RunHtmlTest, WritesThePageAloneToStandardOutput) {
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  const std::string& page = platform_.console;
  // With 0 as its start, rfind can match at the beginning only, so this asks whether the page
  // starts with the text. A banner before the page would fail it.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html>\n", 0), 0u);
  // No title was given, so it is the base name of lists/AREA.
  EXPECT_TRUE(Contains(page, "<title>AREA</title>"));
  // The name list's last write, as the platform gives it.
  EXPECT_TRUE(
      Contains(page, "written <time datetime=\"2004-03-10T09:15\">10-Mar-2004 09:15</time>"));
  EXPECT_TRUE(Contains(page, "<li id=\"GAMMA.ZIP\">"));
  // The two closing lines are 8 characters each with their line ends; comparing the last 16 shows
  // that nothing is printed after the page.
  EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
  EXPECT_TRUE(platform_.creates.empty());
}

TEST_F(RunHtmlTest, ReplacesTheOutputFileOnlyWhenThePageIsComplete) {
  command_.output = "www/area.html";
  command_.title = "Utilities";
  // A mode that differs from a usual default, so that finding it again on the new page means it
  // was carried over.
  platform_.SetFile("www/area.html", "earlier page").mode = 0640;
  platform_.calls.clear();
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  EXPECT_EQ(platform_.console, "");
  // Looked at (it is no file of the set), written beside the page, on the
  // disk, then moved over it.
  using Call = FakePlatform::Call;
  std::vector<FakePlatform::CallRecord> steps;
  for (const FakePlatform::CallRecord& call : platform_.calls) {
    // Leaves out the reads of the set. The steps on the temporary file do appear, because they are
    // recorded under the path of the page it is to become.
    if (call.path == "www/area.html") steps.push_back(call);
  }
  // The order is the guarantee: with the sync before the rename, the path does not come to name a
  // page that is not yet on the disk. The whole vector is compared, so an additional step at this
  // path fails too.
  EXPECT_EQ(steps, (std::vector<FakePlatform::CallRecord>{{Call::kStat, "www/area.html"},
                                                          {Call::kCreate, "www/area.html"},
                                                          {Call::kWrite, "www/area.html"},
                                                          {Call::kSync, "www/area.html"},
                                                          {Call::kClose, "www/area.html"},
                                                          {Call::kRename, "www/area.html"}}));
  EXPECT_EQ(platform_.FilesIn("www"), std::vector<std::string>{"www/area.html"});
  const std::string& page = platform_.Contents("www/area.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_TRUE(Contains(page, "<title>Utilities</title>"));
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
  // The page keeps the permission bits of the one it replaced.
  EXPECT_EQ(platform_.At("www/area.html").mode, 0640u);
}

TEST_F(RunHtmlTest, KeepsTheEarlierPageWhenTheNewOneCannotBeWritten) {
  // Each step of the writing fails in turn, and then a path that is a
  // directory: the earlier page stays, and no temporary file.
  using Call = FakePlatform::Call;
  for (Call call : {Call::kCreate, Call::kWrite, Call::kSync, Call::kClose, Call::kRename}) {
    // Replaces the failure of the round before, so one step fails at a time. The earlier page is
    // not restored between rounds; each one relies on the last having left it whole.
    faulty_.failing = {{call, "www/area.html"}};
    platform_.console.clear();
    command_.output = "www/area.html";
    EXPECT_EQ(Run(), PageOutcome::kTrouble) << static_cast<int>(call);
    EXPECT_EQ(platform_.console, kBanner + "www/area.html cannot be written\n\n");
    EXPECT_EQ(platform_.Contents("www/area.html"), "earlier page");
    EXPECT_EQ(platform_.FilesIn("www"), std::vector<std::string>{"www/area.html"});
  }
  faulty_.failing.clear();
  // Here no call is set to fail outright; a limit of 100, less than the page needs, has to be
  // noticed as a failed write.
  faulty_.write_limit["www/area.html"] = 100;
  EXPECT_EQ(Run(), PageOutcome::kTrouble);
  EXPECT_EQ(platform_.Contents("www/area.html"), "earlier page");
  EXPECT_EQ(platform_.FilesIn("www"), std::vector<std::string>{"www/area.html"});

  // A directory is turned down before any writing starts, yet gives the same message as a failed
  // write, since both end in the same branch of the run.
  platform_.AddDirectory("www", "dir");
  command_.output = "www/dir";
  platform_.console.clear();
  EXPECT_EQ(Run(), PageOutcome::kTrouble);
  EXPECT_EQ(platform_.console, kBanner + "www/dir cannot be written\n\n");
  EXPECT_EQ(platform_.FilesIn("www"), (std::vector<std::string>{"www/area.html", "www/dir"}));
}

TEST_F(RunHtmlTest, NeverWritesThePageOverAFileOfTheSet) {
  // An empty lock file does not stop the run from reaching the test of its output path. It is the
  // fourth file in lists, which is the number counted below to show that no temporary file was
  // left there.
  platform_.SetFile("lists/AREA.lock", "");
  for (const char* path : {"lists/AREA.dsk", "lists/AREA.nmf", "lists/AREA.lock"}) {
    const std::string before = platform_.Contents(path);
    command_.output = path;
    platform_.console.clear();
    EXPECT_EQ(Run(), PageOutcome::kTrouble) << path;
    // The test for a file of the set comes before the one for a replaceable file. These are
    // regular files, so without it they would be overwritten.
    EXPECT_EQ(platform_.console, kBanner + path + " is a file of the set, not written\n\n");
    EXPECT_EQ(platform_.Contents(path), before) << path;
    EXPECT_EQ(platform_.FilesIn("lists").size(), 4u) << path;
  }
}

TEST_F(RunHtmlTest, ConsoleThatCannotBeWrittenEndsWithStatusTwo) {
  // Less than the page takes. The run itself ends as written, and it is the failed console that
  // turns the outcome into trouble.
  faulty_.console_room = 1000;
  EXPECT_EQ(Run(), PageOutcome::kTrouble);
  // Not even the banner, 20 characters long, fits. The missing set is trouble by itself, and the
  // console that cannot show the message must not change that.
  faulty_.console_room = 10;
  command_.base = "lists/NONE";
  EXPECT_EQ(Run(), PageOutcome::kTrouble);
}

TEST_F(RunHtmlTest, RefusesASetThatFailsTheCheckUnlessForced) {
  const std::string names = "ALPHA.ARJ   \r\nBETA.TXT    \r\n";
  platform_.SetFile("lists/AREA.nmf", names);
  command_.output = "www/area.html";
  // What tabulon-view --check finds in this set.
  problems_ = {Problem{SetFile::kNames, 3,
                       "file ends after 2 names; the pages in lists/AREA.str name 3 files"}};
  EXPECT_EQ(Run(), PageOutcome::kRefused);
  // The set as read was checked; the problems as the check finds them, then
  // the counts.
  EXPECT_EQ(checked_names_, std::vector<std::string>{names});
  EXPECT_EQ(checked_paths_, std::vector<std::string>{"lists/AREA.nmf"});
  EXPECT_EQ(platform_.console,
            kBanner +
                "lists/AREA.nmf:3: error: file ends after 2 names; the pages in "
                "lists/AREA.str name 3 files\n"
                "\xE2\x94\x94 1 error(s), 0 warning(s) found, no page written\n");
  EXPECT_TRUE(platform_.creates.empty());
  EXPECT_EQ(platform_.Contents("www/area.html"), "earlier page");

  platform_.console.clear();
  // The error is still in problems_, so the page can only be written because the check is skipped.
  command_.force = true;
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  EXPECT_EQ(checked_names_.size(), 1u);  // a forced page is not checked
  EXPECT_EQ(platform_.console, "");
  const std::string& page = platform_.Contents("www/area.html");
  EXPECT_TRUE(Contains(page, "<li id=\"BETA.TXT\">"));
  // The page follows the name list: the third file is still in the pages and the descriptions, but
  // with its name gone it is not shown.
  EXPECT_FALSE(Contains(page, "GAMMA.ZIP"));
}

TEST_F(RunHtmlTest, WritesASetWhoseCheckFindsOnlyWarnings) {
  // Text that reads as a colour escape: what the format makes of it.
  std::string descriptions = ThreeFileArea().descriptions;
  // The line has 7 and 6 characters of text and 32 blanks, 45 in all. Its replacement has 7, 5 and
  // 30, which is 42 when \15 is read as an escape and 45 when its three characters count as text.
  // That difference is what the warning below reports.
  std::string beta = "\\10Readme \\14\x8F\xE0\xA8\xA2\xA5\xE2" + std::string(32, ' ');
  std::size_t at = descriptions.find(beta);
  // Stops the test here, as replace would throw when given npos as its position.
  ASSERT_NE(at, std::string::npos);
  descriptions.replace(at, beta.size(), "\\10Colour \\15 here" + std::string(30, ' '));
  platform_.SetFile("lists/AREA.dsk", descriptions);
  // What tabulon-view --check finds in this set.
  problems_ = {Problem{SetFile::kDescriptions, 10,
                       "description line is 42 characters wide; the empty description line on "
                       "line 12 of lists/AREA.str has 45: the text of the description holds 1 "
                       "\\NN that reads as a colour escape",
                       Severity::kWarning}};
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  // The \15 has become a colour and is gone from the text, which leaves the blank before it and
  // the one after it side by side.
  EXPECT_TRUE(Contains(platform_.console, "<pre>Colour  <i class=c15>here</i></pre>"));
}

TEST_F(RunHtmlTest, FileThatCannotBeReadEndsWithStatusTwo) {
  // None of the three files exists, but the message names one: reading starts with the names and
  // stops at the first failure.
  command_.base = "lists/NONE";
  EXPECT_EQ(Run(), PageOutcome::kTrouble);
  EXPECT_EQ(platform_.console, kBanner + "lists/NONE.nmf not found\n\n");

  platform_.console.clear();
  command_.base = "lists/AREA";
  // The names and the pages are read without trouble before this one fails. The file exists, so
  // the message differs from the one for a missing file.
  faulty_.unreadable.insert("lists/AREA.dsk");
  EXPECT_EQ(Run(), PageOutcome::kTrouble);
  EXPECT_EQ(platform_.console, kBanner + "lists/AREA.dsk cannot be read\n\n");
}

// A device, a FIFO or a socket, a directory, or a symbolic link at the
// page's path is left as it is, and no temporary file is made beside it.
TEST_F(RunHtmlTest, WritesThePageOnlyInPlaceOfARegularFile) {
  platform_.SetFile("/dev/null", "").is_special = true;
  platform_.AddFile("www", "fifo").is_special = true;
  platform_.AddDirectory("www", "dir");
  platform_.SetFile("www/target.html", "not the page's");
  // The link leads to a regular file, which could be replaced. It is refused all the same, because
  // the run looks at the entry itself and does not follow it.
  platform_.SetLink("www/link.html", "www/target.html");
  platform_.SetLink("www/stdout", "/dev/null");
  for (const char* path : {"/dev/null", "www/fifo", "www/dir", "www/link.html", "www/stdout"}) {
    command_.output = path;
    platform_.console.clear();
    platform_.creates.clear();
    EXPECT_EQ(Run(), PageOutcome::kTrouble) << path;
    EXPECT_EQ(platform_.console, kBanner + path + " cannot be written\n\n");
    // The refusal has to come before the temporary file is made, not after it is cleaned up.
    EXPECT_TRUE(platform_.creates.empty()) << path;
  }
  EXPECT_TRUE(platform_.At("/dev/null").is_special);
  EXPECT_TRUE(platform_.At("www/fifo").is_special);
  // Together with the next line this rules out both ways of going wrong: putting the page in place
  // of the link, and writing through it into the target.
  EXPECT_EQ(platform_.At("www/link.html").link_to, "www/target.html");
  EXPECT_EQ(platform_.Contents("www/target.html"), "not the page's");
  EXPECT_EQ(platform_.At("www/stdout").link_to, "/dev/null");
}

TEST_F(RunHtmlTest, WritesThePageToStandardOutputForADash) {
  // The dash is compared as a whole string, so it stands for the console here, while the same name
  // behind a directory is an ordinary path.
  command_.output = "-";
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  EXPECT_EQ(platform_.console.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_TRUE(platform_.creates.empty());
  // A file named "-" is written by another path to it.
  command_.output = "./-";
  platform_.console.clear();
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  EXPECT_EQ(platform_.console, "");
  EXPECT_EQ(platform_.Contents("./-").rfind("<!DOCTYPE html>\n", 0), 0u);
}

TEST_F(RunHtmlTest, RemovesTheTemporaryFilesOfItsPageThatAKilledRunLeft) {
  // Both leftovers have the same ending and differ in the page name before it. The clean-up goes
  // by that name, so a run for area.html leaves the file of the other page alone.
  platform_.AddFile("www", "area.html.tmp-Ab12Cd", "half a page");
  platform_.AddFile("www", "other.html.tmp-Ab12Cd", "another page's");
  command_.output = "www/area.html";
  EXPECT_EQ(Run(), PageOutcome::kWritten);
  EXPECT_FALSE(platform_.Exists("www/area.html.tmp-Ab12Cd"));
  EXPECT_TRUE(platform_.Exists("www/other.html.tmp-Ab12Cd"));
  EXPECT_EQ(platform_.Contents("www/area.html").rfind("<!DOCTYPE html>\n", 0), 0u);
}

}  // namespace
}  // namespace tabulon
