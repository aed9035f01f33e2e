#include "diz/diz_clean.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

struct CleanCase {
  std::string raw;
  std::string clean;
};

TEST(DizCleanTest, DropsWhatIsNoText) {
  const std::vector<CleanCase> cases = {
      {"Plain text\r\n", "Plain text\r\n"},
      // Up to the first 0x1A.
      {"Text\r\n\x1Amore\r\n", "Text\r\n"},
      // Colours, cursor moves with parameters and intermediates.
      {"\x1B[1;33mYellow\x1B[0m text", "Yellow text"},
      {"\x1B[?25lA\x1B[2 qB", "AB"},
      // A cursor forward is the blanks ANSI art draws with.
      {"A\x1B[5CB\x1B[CC", "A     B C"},
      {"A\x1B[999CB", "A" + std::string(80, ' ') + "B"},
      {"A\x1B[;5CB", "AB"},
      // Other forms: a character set chosen, a control string, an ESC at the end.
      {"\x1B(BA\x1B"
       "7B",
       "AB"},
      {"\x1B]0;title\x07Text\x1B]2;x\x1B\\!", "Text!"},
      {"Text\x1B", "Text"},
      {"Te\x1B[3", "Te"},
      // Control bytes but TAB, LF and CR.
      {std::string("A\x01\x02\x7F\tB\x00\r\nC\x0C", 11), "A\tB\r\nC"},
      // A byte order mark at the start only.
      {"\xEF\xBB\xBFText \xEF\xBB\xBF", "Text \xEF\xBB\xBF"},
      // Bytes above 0x7F are text in every code page; 0x9B is no CSI.
      {"\x9B\x32\x6D\xB0\xDB\xFF", "\x9B\x32\x6D\xB0\xDB\xFF"},
  };
  for (const CleanCase& c : cases) EXPECT_EQ(CleanDizBytes(c.raw), c.clean) << c.raw;
}

std::string Sauce(unsigned char comments) {
  std::string record = "SAUCE00" + std::string(97, ' ');
  record.push_back(static_cast<char>(comments));
  record += std::string(128 - record.size(), '\0');
  return record;
}

TEST(DizCleanTest, DropsASauceRecordAndItsComments) {
  EXPECT_EQ(CleanDizBytes("Art\r\n" + Sauce(0)), "Art\r\n");
  EXPECT_EQ(CleanDizBytes("Art\r\n\x1A" + Sauce(0)), "Art\r\n");
  const std::string comment = "COMNT" + std::string(64, 'c') + std::string(64, 'd');
  EXPECT_EQ(CleanDizBytes("Art\r\n" + comment + Sauce(2)), "Art\r\n");
  // A comment count that the bytes before do not hold leaves them.
  EXPECT_EQ(CleanDizBytes("Art\r\n" + Sauce(3)), "Art\r\n");
  // SAUCE elsewhere is text.
  EXPECT_EQ(CleanDizBytes("SAUCE00 is a word"), "SAUCE00 is a word");
}

TEST(DizCleanTest, ReadsNoMoreThanItsLimit) {
  const std::string big = std::string(kMaxDizBytes - 1, 'x') + "yz";
  EXPECT_EQ(CleanDizBytes(big), std::string(kMaxDizBytes - 1, 'x') + "y");
  // Blanks of cursor moves stay bounded: 80 for every 5 bytes.
  std::string moves;
  for (int i = 0; i < 1000; ++i) moves += "\x1B[80C";
  EXPECT_EQ(CleanDizBytes(moves).size(), 80000u);
}

}  // namespace
}  // namespace tabulon
