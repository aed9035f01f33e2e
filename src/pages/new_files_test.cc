#include "pages/new_files.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

ListedFile File(std::string name, std::optional<std::string> info) {
  ListedFile file;
  file.name = std::move(name);
  file.info = std::move(info);
  return file;
}

TEST(NewFilesTest, ReadsTheDateOfAnInfoLine) {
  EXPECT_EQ(ListedDate(File("A", "\\1510-Mar-2004\\10\xFE\\14   512 ")), 20040310);
  EXPECT_EQ(ListedDate(File("A", "31-Dec-1999    4.8k")), 19991231);
  EXPECT_EQ(ListedDate(File("A", "10-mar-2004    4.8k")), std::nullopt);
  EXPECT_EQ(ListedDate(File("A", "1O-Mar-2004    4.8k")), std::nullopt);
  EXPECT_EQ(ListedDate(File("A", "10.03.2004")), std::nullopt);
  EXPECT_EQ(ListedDate(File("A", std::nullopt)), std::nullopt);
}

TEST(NewFilesTest, NewByNameOrByALaterDate) {
  SetListing earlier;
  earlier.files = {File("OLD.ZIP", "10-Mar-2004 512"),   File("SAME.ZIP", "10-Mar-2004 512"),
                   File("EARLY.ZIP", "10-Mar-2004 512"), File("NODATE.ZIP", std::nullopt),
                   File("TWICE.ZIP", "10-Mar-2004 512"), File("TWICE.ZIP", "01-Jan-2000 512")};
  SetListing now;
  now.files = {File("SAME.ZIP", "10-Mar-2004 512"),  File("EARLY.ZIP", "11-Mar-2004 512"),
               File("NEW.ZIP", "01-Jan-1990 512"),   File("NODATE.ZIP", "12-Mar-2004 512"),
               File("TWICE.ZIP", "05-Mar-2004 512"), File("old.zip", "10-Mar-2004 512")};
  // A name compares as its bytes: "old.zip" is not "OLD.ZIP".
  EXPECT_EQ(NewSince(now, earlier), (std::vector<bool>{false, true, true, false, false, true}));
  EXPECT_EQ(NewSince(now, now), std::vector<bool>(6, false));
}

}  // namespace
}  // namespace tabulon
