/*
 * Checks name lookup against a fake platform whose directories are filled in memory. The tests add
 * files in a chosen order, build a lookup over the platform and compare what it returns: whether a
 * name is found, which of several entries wins, and the name, size and time reported. The order of
 * the additions matters where several entries match, and the platform's record of listings shows
 * how often a directory was read.
 */
#include "run/file_lookup.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"

namespace tabulon {
namespace {

// ОТЧЁТ.TXT and отчёт.txt in code page 866 and in UTF-8.
constexpr char kReportUpper866[] = "\x8E\x92\x97\xF0\x92.TXT";
// The word covers the three distances between capital and small letters in code page 866: 8E to AE
// is 20 hex, 92 to E2 is 50 hex, and F0 to F1 is 1. Folding by a single offset would fail on it.
constexpr char kReportLower866[] = "\xAE\xE2\xE7\xF1\xE2.txt";
constexpr char kReportUpperUtf8[] = "\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2.TXT";
constexpr char kReportLowerUtf8[] = "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";

// Each row stores one name and looks up another. In the wildcard rows, five letters held as ten
// UTF-8 bytes match five question marks but not four, so the count is of characters and not of
// bytes.
TEST(LookUpFile, MatchesNamesAsStoredOrInUtf8WithoutRegardToCase) {
  struct Case {
    const char* stored;
    const char* listed;
    bool found;
  } cases[] = {
      {"README.TXT", "readme.txt", true},
      {"readme.txt", "README.TXT", true},
      {"README.TXT", "README.TX", false},
      {kReportUpper866, kReportUpper866, true},
      {kReportLower866, kReportUpper866, true},
      {kReportUpper866, kReportLower866, true},
      {kReportUpperUtf8, kReportUpper866, true},
      {kReportLowerUtf8, kReportUpper866, true},
      {kReportUpperUtf8, kReportLower866, true},
      {"\xD0\x81.TXT", "\xF1.TXT", true},   // Ё stored, ё listed
      {"\xF0.TXT", "\xF1.TXT", true},       // raw Ё, ё listed
      {"\xD0\x81.TXT", "\x85.TXT", false},  // Ё is not Е
      // Letters that look alike in the two alphabets are different names.
      {"H.TXT", "\x8D.TXT", false},  // Latin H, Cyrillic Н listed
      {"\x8D.TXT", "H.TXT", false},
      {"\xD0\x9D.TXT", "H.TXT", false},  // UTF-8 Н
      {"\xD0\x9D.TXT", "h.txt", false},
      {"C.TXT", "\x91.TXT", false},
      // Wildcards: "?" is one character, one UTF-8 sequence in a UTF-8 name.
      {kReportUpperUtf8, "\x8E?\x97??.TXT", true},
      {kReportLowerUtf8, "\x8E*.TXT", true},
      {kReportUpperUtf8, "?????.TXT", true},
      {kReportUpperUtf8, "????.TXT", false},
      {"FILE.ZIP", "*.zip", true},
      {"FILE.ZIP", "F?LE.*", true},
      {"FILE.ZIP", "*.ARJ", false},
  };
  // The platform and the lookup are made afresh for each row, since a cached listing or an earlier
  // row's file could otherwise satisfy the next one.
  for (const Case& c : cases) {
    FakePlatform platform;
    platform.AddFile("/area", c.stored, "data");
    FileLookup lookup(platform);
    std::optional<FoundFile> found = lookup.LookUpFile("/area", c.listed);
    EXPECT_EQ(found.has_value(), c.found) << c.stored << " / " << c.listed;
  }
}

TEST(LookUpFile, ReportsTheStoredNameInCodePage866) {
  FakePlatform platform;
  platform.AddFile("/area", kReportLowerUtf8, "1234567");
  platform.AddFile("/area", "\xAE\xE2\xE7\xF1\xE2.DOC", "12");
  platform.AddFile("/area", "bad\xFF\xFE.bin", "1");  // neither UTF-8 nor code page 866 text
  FileLookup lookup(platform);

  std::optional<FoundFile> utf8 = lookup.LookUpFile("/area", kReportUpper866);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(utf8->disk_name, kReportLower866);
  EXPECT_EQ(utf8->size, 7);
  // These are packed DOS values. The date is 24 << 9 | 3 << 5 | 10, that is 1980 + 24, March 10;
  // the time is 9 << 11 | 15 << 5 | 10, that is 09:15:20, as seconds are held in twos.
  EXPECT_EQ(utf8->last_write.date, 0x306A);
  EXPECT_EQ(utf8->last_write.time, 0x49EA);

  std::optional<FoundFile> raw = lookup.LookUpFile("/area", "\x8E\x92\x97\xF0\x92.doc");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->disk_name, "\xAE\xE2\xE7\xF1\xE2.DOC");

  std::optional<FoundFile> bytes = lookup.LookUpFile("/area", "BAD\xFF\xFE.BIN");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->disk_name, "bad\xFF\xFE.bin");
}

// Three entries fold to the same key. The directory comes first and is passed over, so the 3-byte
// file wins over the 6-byte one, even though the directory is the one spelled exactly as listed.
// The wildcard scan must settle on the same entry as the index.
TEST(LookUpFile, TakesTheFirstMatchThatIsNoDirectory) {
  FakePlatform platform;
  platform.AddDirectory("/area", "TOOLS.ZIP");
  platform.AddFile("/area", "tools.zip", "abc");
  platform.AddFile("/area", "Tools.Zip", "abcdef");
  platform.AddFile("/area", "TOOLS.ARJ", "a");
  FileLookup lookup(platform);

  std::optional<FoundFile> exact = lookup.LookUpFile("/area", "TOOLS.ZIP");
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->disk_name, "tools.zip");
  EXPECT_EQ(exact->size, 3);

  std::optional<FoundFile> wild = lookup.LookUpFile("/area", "TOOLS.*");
  ASSERT_TRUE(wild);
  EXPECT_EQ(wild->disk_name, "tools.zip");

  EXPECT_FALSE(lookup.LookUpFile("/area", "TOOLS.EXE"));
  EXPECT_FALSE(lookup.LookUpFile("/nowhere", "TOOLS.ZIP"));
}

// Nine lookups, among them repeated misses, must cause only two listings, recorded in the order of
// first use.
TEST(LookUpFile, ListsEachDirectoryOnce) {
  FakePlatform platform;
  platform.AddFile("/a", "ONE.ZIP");
  platform.AddFile("/b", "TWO.ZIP");
  FileLookup lookup(platform);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(lookup.LookUpFile("/a", "TWO.ZIP"));
    EXPECT_TRUE(lookup.LookUpFile("/b", "TWO.ZIP"));
    EXPECT_TRUE(lookup.LookUpFile("/a", "one.zip"));
  }
  EXPECT_EQ(platform.listings, (std::vector<std::string>{"/a", "/b"}));
}

// The names are refused for their form, whether or not a file is there. The last two lookups show
// that plain names are still found in the same setup, also in the current directory.
TEST(LookUpFile, NeverLooksOutsideTheDirectory) {
  FakePlatform platform;
  platform.AddFile("/srv", "SECRET.TXT");
  platform.AddFile("/srv/area", "NOTE.TXT");
  platform.AddFile("", "LOCAL.TXT");
  FileLookup lookup(platform);
  for (const char* name : {"../SECRET.TXT", "..\\SECRET.TXT", "/srv/SECRET.TXT", "C:SECRET.TXT",
                           "sub/NOTE.TXT", ".", "..", "*/NOTE.TXT"}) {
    EXPECT_FALSE(lookup.LookUpFile("/srv/area", name)) << name;
  }
  EXPECT_TRUE(lookup.LookUpFile("/srv/area", "NOTE.TXT"));
  EXPECT_TRUE(lookup.LookUpFile("", "local.txt"));
}

}  // namespace
}  // namespace tabulon
