/*
 * Checks how a FileLookup turns a listed name into a file on disk, given an ordered list of
 * directories. The tests fill a FakePlatform with entries, build the lookup over it and compare
 * what Find, ForEachMatch and the status calls return with fixed answers. Entries go in before the
 * first lookup, because a directory's listing is read once and then reused. Two randomized tests
 * instead use PlainFind, a slow walk over the same platform, as the source of the right answer.
 * Where cost matters, the platform's own record of listings and stat calls is examined.
 */
#include "catalogue/file_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "base/cp866_unicode.h"
#include "base/name_fold.h"
#include "base/text_match.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

// The predicate receives a candidate's name and returns true to reject it; this one rejects
// nothing, so a test using it sees the matching rules alone.
bool NothingExcluded(std::string_view) { return false; }
const std::function<bool(std::string_view)> kNothingExcluded = NothingExcluded;

// ОТЧЁТ.TXT and отчёт.txt in code page 866 and in UTF-8.
constexpr char kReportUpper866[] = "\x8E\x92\x97\xF0\x92.TXT";
// The letters need three different case distances in code page 866: О to о is 0x8E to 0xAE (0x20
// apart), Т to т is 0x92 to 0xE2 (0x50 apart), and Ё to ё is 0xF0 to 0xF1. Folding by a single
// offset would fail on this name.
constexpr char kReportLower866[] = "\xAE\xE2\xE7\xF1\xE2.txt";
constexpr char kReportUpperUtf8[] = "\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2.TXT";
// In UTF-8 a change of case can change the lead byte too: О to о stays under 0xD0 (0x9E to 0xBE),
// but Т to т goes from D0 A2 to D1 82. Case therefore cannot be folded one byte at a time in the
// UTF-8 form.
constexpr char kReportLowerUtf8[] = "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";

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
  // A new platform for every case holds only that case's stored name, so a hit cannot come from a
  // neighbouring entry.
  for (const Case& c : cases) {
    FakePlatform platform;
    platform.AddFile("/area", c.stored, "data");
    FileLookup lookup(platform, {"/area"});
    std::optional<FoundFile> found = lookup.Find(c.listed, kNothingExcluded);
    EXPECT_EQ(found.has_value(), c.found) << c.stored << " / " << c.listed;
  }
}

TEST(LookUpFile, ReportsTheStoredNameInCodePage866) {
  FakePlatform platform;
  platform.AddFile("/area", kReportLowerUtf8, "1234567");
  // Raw code page 866 bytes: 0xAE cannot begin a UTF-8 sequence, so this name does not convert and
  // has to be matched and reported as stored.
  platform.AddFile("/area", "\xAE\xE2\xE7\xF1\xE2.DOC", "12");
  platform.AddFile("/area", "bad\xFF\xFE.bin", "1");  // neither UTF-8 nor code page 866 text
  FileLookup lookup(platform, {"/area"});

  std::optional<FoundFile> utf8 = lookup.Find(kReportUpper866, kNothingExcluded);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(utf8->disk_name, kReportLower866);
  EXPECT_EQ(utf8->size, 7);
  // The test sets no time on the file, so the two expected values rest on what FakePlatform gives
  // a new file.
  EXPECT_EQ(utf8->last_write.date, 0x306A);
  EXPECT_EQ(utf8->last_write.time, 0x49EA);

  std::optional<FoundFile> raw = lookup.Find("\x8E\x92\x97\xF0\x92.doc", kNothingExcluded);
  ASSERT_TRUE(raw);
  // The reported name keeps the letter case found on disk: the extension is .DOC although .doc was
  // asked for.
  EXPECT_EQ(raw->disk_name, "\xAE\xE2\xE7\xF1\xE2.DOC");

  // Only the ASCII letters differ in case here; the bytes 0xFF and 0xFE must match themselves,
  // since no conversion gives them another form.
  std::optional<FoundFile> bytes = lookup.Find("BAD\xFF\xFE.BIN", kNothingExcluded);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->disk_name, "bad\xFF\xFE.bin");
}

TEST(LookUpFile, TakesTheFirstMatchThatIsNoDirectory) {
  FakePlatform platform;
  // The directory comes first in the listing and fits the name exactly, letter case included, yet
  // it must be passed over for the file after it.
  platform.AddDirectory("/area", "TOOLS.ZIP");
  platform.AddFile("/area", "tools.zip", "abc");
  platform.AddFile("/area", "Tools.Zip", "abcdef");
  platform.AddFile("/area", "TOOLS.ARJ", "a");
  FileLookup lookup(platform, {"/area"});

  std::optional<FoundFile> exact = lookup.Find("TOOLS.ZIP", kNothingExcluded);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->disk_name, "tools.zip");
  EXPECT_EQ(exact->path, "/area/tools.zip");
  // Three bytes identify "tools.zip"; the later "Tools.Zip" matches as well but holds six. Listing
  // order decides, not closeness of spelling.
  EXPECT_EQ(exact->size, 3);

  std::optional<FoundFile> wild = lookup.Find("TOOLS.*", kNothingExcluded);
  ASSERT_TRUE(wild);
  EXPECT_EQ(wild->disk_name, "tools.zip");

  EXPECT_FALSE(lookup.Find("TOOLS.EXE", kNothingExcluded));
  FileLookup nowhere(platform, {"/nowhere"});
  EXPECT_FALSE(nowhere.Find("TOOLS.ZIP", kNothingExcluded));
  // A directory that does not exist yields no match and is not reported as failed, so callers can
  // tell it from one that could not be read.
  EXPECT_FALSE(nowhere.FailedDirectory());
}

TEST(LookUpFile, TriesTheNextDirectoryWhenTheFirstMatchIsExcluded) {
  FakePlatform platform;
  platform.AddFile("/a", "GAME.BAK", "1");
  platform.AddFile("/a", "GAME.ZIP", "12");  // a later match in /a is not tried
  platform.AddFile("/b", "game.bak", "123");
  platform.AddFile("/c", "GAME.ARJ", "1234");
  FileLookup lookup(platform, {"/a", "/b", "/c"});
  std::vector<std::string> seen;
  auto exclude_bak = [&seen](std::string_view name) {
    seen.emplace_back(name);
    // The length test has to come first: for a name shorter than four bytes, size() - 4 would wrap
    // round to a huge position and substr would throw.
    return name.size() > 4 &&
           (name.substr(name.size() - 4) == ".BAK" || name.substr(name.size() - 4) == ".bak");
  };
  std::optional<FoundFile> found = lookup.Find("GAME.*", exclude_bak);
  ASSERT_TRUE(found);
  // Four bytes mean the file in /c. In /a the first match, GAME.BAK, is excluded, which ends the
  // search of /a before GAME.ZIP; /b holds only an excluded match.
  EXPECT_EQ(found->size, 4);
  // The predicate is asked once per directory here, about the first match alone; GAME.ZIP never
  // reaches it.
  EXPECT_EQ(seen, (std::vector<std::string>{"GAME.BAK", "game.bak", "GAME.ARJ"}));

  seen.clear();
  std::optional<FoundFile> exact = lookup.Find("game.bak", exclude_bak);
  EXPECT_FALSE(exact);
  // With an exact name the rule is the same: both .bak files are rejected, /c has no such name,
  // and the lookup ends with nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"GAME.BAK", "game.bak"}));
}

TEST(LookUpFile, MatchesAShortNameAndReportsTheLongOne) {
  FakePlatform platform;
  // AddFile returns the new entry by reference, which lets the short name be set on it directly.
  platform.AddFile("/a", "Program Files Backup.zip", "1").short_name = "PROGRA~1.ZIP";
  platform.AddFile("/b", "Notes on the board.txt", "22").short_name = "NOTESO~1.TXT";
  // ОТЧЁТ ЗА ГОД.TXT in UTF-8 with a short name in Cyrillic capitals, ОТЧЁТЗ~1.TXT.
  platform.AddFile("/b", "\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2 \xD0\x97\xD0\x90.TXT", "333")
      .short_name = "\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2\xD0\x97~1.TXT";
  FileLookup lookup(platform, {"/a", "/b"});
  std::vector<std::string> seen;
  // Rejects nothing but keeps the names it is shown, so the test can tell which form of a name
  // reaches the exclusion check.
  auto record = [&seen](std::string_view name) {
    seen.emplace_back(name);
    return false;
  };

  std::optional<FoundFile> found = lookup.Find("progra~1.zip", record);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size, 1);
  EXPECT_EQ(found->disk_name, "Program Files Backup.zip");
  // These two lookups do not go through record, or the long name of this file would join the list
  // compared below.
  ASSERT_TRUE(lookup.Find("NOTESO~1.TXT", kNothingExcluded));
  EXPECT_EQ(lookup.Find("NOTESO~1.TXT", kNothingExcluded)->size, 2);
  found = lookup.Find("\xAE\xE2\xE7\xF1\xE2\xA7~1.txt", record);  // отчётз~1.txt
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size, 3);
  // The exclusion masks see the long name, in code page 866.
  EXPECT_EQ(seen, (std::vector<std::string>{"Program Files Backup.zip",
                                            "\x8E\x92\x97\xF0\x92 \x87\x80.TXT"}));
  // Wildcards match the long names only.
  EXPECT_FALSE(lookup.Find("PROGRA~?.ZIP", kNothingExcluded));
  // This mask would fit both short names in /b if wildcards were tried against them.
  EXPECT_FALSE(lookup.Find("*~1.TXT", kNothingExcluded));
  EXPECT_TRUE(lookup.Find("Program*.zip", kNothingExcluded));
}

TEST(LookUpFile, ListsEachDirectoryOnce) {
  FakePlatform platform;
  platform.AddFile("/a", "ONE.ZIP", "1");
  platform.AddFile("/b", "TWO.ZIP", "22");
  platform.AddFile("/b", "ONE.ZIP", "333");
  FileLookup lookup(platform, {"/a", "/b"});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(lookup.Find("TWO.ZIP", kNothingExcluded));
    EXPECT_EQ(lookup.Find("TWO.ZIP", kNothingExcluded)->size, 2);
    // ONE.ZIP is in both directories; one byte means the copy in /a, since the order given to the
    // constructor decides.
    EXPECT_EQ(lookup.Find("one.zip", kNothingExcluded)->size, 1);
    EXPECT_FALSE(lookup.Find("THREE.ZIP", kNothingExcluded));
  }
  // Twelve lookups, a quarter of them misses, cost one listing per directory. A miss must not
  // cause the directories to be read again.
  EXPECT_EQ(platform.listings, (std::vector<std::string>{"/a", "/b"}));
}

TEST(LookUpFile, TellsAFileThatCannotBeExaminedFromAMissingOne) {
  FakePlatform platform;
  platform.AddFile("/a", "GONE.ZIP").link_to = "/nowhere/GONE.ZIP";  // a dangling link
  platform.AddFile("/a", "LOST.ZIP");
  platform.AddFile("/b", "LOST.ZIP");
  FaultyPlatform faulty(platform);
  // Makes only the stat of this one path fail; the listing of /a still shows the name, so the
  // lookup knows of the file but cannot examine it.
  faulty.failing.insert({FaultyPlatform::Call::kStat, "/a/LOST.ZIP"});
  FileLookup lookup(faulty, {"/a", "/b"});
  EXPECT_FALSE(lookup.Find("GONE.ZIP", kNothingExcluded));
  // Read before LOST.ZIP is looked up, so that the empty answer concerns the dangling link alone:
  // its target is missing, which counts as not found rather than as a failure.
  EXPECT_FALSE(lookup.FailedFile());
  lookup.Find("LOST.ZIP", kNothingExcluded);
  // The failure stays on record although /b holds a file of the same name.
  EXPECT_EQ(lookup.FailedFile(), "/a/LOST.ZIP");
}

TEST(LookUpFile, NeverLooksOutsideTheDirectory) {
  FakePlatform platform;
  platform.AddFile("/srv", "SECRET.TXT");
  platform.AddFile("/srv/area", "NOTE.TXT");
  platform.AddFile("", "LOCAL.TXT");
  FileLookup lookup(platform, {"/srv/area"});
  // A listed name must be a bare file name. /srv/SECRET.TXT does exist on the platform, so its
  // miss shows that a name with path parts does not reach a file by being used as a path.
  // Wildcards do not help a slash through either.
  for (const char* name : {"../SECRET.TXT", "..\\SECRET.TXT", "/srv/SECRET.TXT", "C:SECRET.TXT",
                           "sub/NOTE.TXT", ".", "..", "*/NOTE.TXT"}) {
    EXPECT_FALSE(lookup.Find(name, kNothingExcluded)) << name;
  }
  // Shows that the directory itself can be searched, so the misses above are due to the names.
  EXPECT_TRUE(lookup.Find("NOTE.TXT", kNothingExcluded));
  // An empty directory name is a valid entry of the list and is searched like the others.
  FileLookup current(platform, {""});
  EXPECT_TRUE(current.Find("local.txt", kNothingExcluded));
}

TEST(LookUpFile, TellsTheDirectoryOfTheFileFound) {
  FakePlatform platform;
  platform.AddFile("/a", "ONE.ZIP");
  platform.AddFile("/b", "TWO.ZIP");
  FileLookup lookup(platform, {"/a", "/b"});
  // The number is the directory's place in the list given to the constructor, counted from 0.
  EXPECT_EQ(lookup.Find("one.zip", kNothingExcluded)->directory, 0u);
  EXPECT_EQ(lookup.Find("two.zip", kNothingExcluded)->directory, 1u);
}

// The entries as "directory:stored:cp866".
std::vector<std::string> Shown(const std::vector<DiskEntry>& entries) {
  std::vector<std::string> shown;
  for (const DiskEntry& entry : entries) {
    // The entry's position comes first, then "@" and its directory: "3@2:README.TXT:README.TXT" is
    // position 3 overall, in directory 2.
    shown.push_back(std::to_string(entry.position) + "@" + std::to_string(entry.directory) + ":" +
                    std::string(entry.stored) + ":" + std::string(entry.cp866));
  }
  return shown;
}

TEST(LookUpFile, ShowsTheAuditEveryEntryAndEveryMatchOfAName) {
  FakePlatform platform;
  platform.AddFile("/a", "readme.txt");
  platform.AddDirectory("/a", "README.TXT");
  platform.AddFile("/a", kReportUpperUtf8);
  platform.AddFile("/b", "README.TXT");
  platform.AddFile("/b", "OTHER.ZIP");
  FileLookup lookup(platform, {"/a", "/missing", "/b"});
  std::vector<DiskEntry> all;
  lookup.ForEachEntry([&](const DiskEntry& entry) { all.push_back(entry); });
  std::string report = std::string("2@0:") + kReportUpperUtf8 + ":" + kReportUpper866;
  // Positions run on across directories: /a takes 0 to 2, /missing adds no entry but keeps its
  // directory number 1, and /b goes on with 3 and 4 as directory 2. Subdirectories are included,
  // unlike in Find.
  EXPECT_EQ(Shown(all), (std::vector<std::string>{
                            "0@0:readme.txt:readme.txt", "1@0:README.TXT:README.TXT", report,
                            "3@2:README.TXT:README.TXT", "4@2:OTHER.ZIP:OTHER.ZIP"}));
  EXPECT_EQ(lookup.PathOf(all[3]), "/b/README.TXT");

  auto matches = [&](std::string_view name) {
    std::vector<DiskEntry> found;
    lookup.ForEachMatch(name, [&](const DiskEntry& entry) { found.push_back(entry); });
    return Shown(found);
  };
  // Subdirectories and every directory's matches, in Find's order.
  EXPECT_EQ(matches("Readme.Txt"),
            (std::vector<std::string>{"0@0:readme.txt:readme.txt", "1@0:README.TXT:README.TXT",
                                      "3@2:README.TXT:README.TXT"}));
  EXPECT_EQ(matches(kReportLower866), (std::vector<std::string>{report}));
  EXPECT_EQ(matches("*.ZIP"), (std::vector<std::string>{"4@2:OTHER.ZIP:OTHER.ZIP"}));
  EXPECT_EQ(matches("../b/OTHER.ZIP"), (std::vector<std::string>{}));
  EXPECT_EQ(matches("NONE.TXT"), (std::vector<std::string>{}));

  EXPECT_EQ(lookup.ListingStatus(0), DirectoryListing::Status::kOk);
  EXPECT_EQ(lookup.ListingStatus(1), DirectoryListing::Status::kMissing);
  EXPECT_EQ(lookup.ListingStatus(2), DirectoryListing::Status::kOk);
  // One walk over the entries, five name lookups and the status queries all worked from a single
  // listing of each directory, the missing one included.
  EXPECT_EQ(platform.listings, (std::vector<std::string>{"/a", "/missing", "/b"}));
}

}  // namespace
}  // namespace tabulon

namespace tabulon {
namespace {

// The plain lookup: every entry of every directory in turn, each name
// matched as a pattern.
std::optional<std::string> PlainFind(FakePlatform& platform,
                                     const std::vector<std::string>& directories,
                                     std::string_view listed,
                                     const std::function<bool(std::string_view)>& excluded) {
  // Names with path parts are refused up front, as Find must refuse them; otherwise the two would
  // disagree on such input.
  if (!IsPlainFileName(listed)) return std::nullopt;
  for (const std::string& directory : directories) {
    for (const std::string& stored : platform.ListDirectory(directory).names) {
      std::string cp866 = Utf8ToCp866(stored).value_or(stored);
      // Either form may match, so a UTF-8 name is tried as its raw bytes and as code page 866
      // text. Short names are not tried, which is enough because the randomized tests set none.
      if (!MatchWildcardWith(stored, listed, kNameFold) &&
          !MatchWildcardWith(cp866, listed, kNameFold)) {
        continue;
      }
      FileStat stat = platform.StatFile(directory + "/" + stored, Links::kFollow);
      // Moves on to the next entry of the same directory, so neither a subdirectory nor a file
      // that cannot be examined hides a later match.
      if (stat.status != FileStat::Status::kOk || stat.kind == EntryKind::kDirectory) continue;
      // Leaves only the inner loop: an excluded first match gives up this directory, and the
      // search resumes in the next one. The check comes after the stat, so the predicate is asked
      // about files only.
      if (excluded(cp866)) break;
      return directory + "/" + stored;
    }
  }
  return std::nullopt;
}

TEST(LookUpFile, FindsWhatAPlainScanOfEveryDirectoryFinds) {
  // The C++ standard fixes the sequence mt19937 yields for a seed, so a failing round can be
  // repeated. Drawing with % keeps this true, whereas the library's distributions may differ
  // between implementations.
  std::mt19937 random(866);
  // A small set of pieces makes names collide often, including by letter case and across
  // encodings. Mixing raw code page 866 bytes with UTF-8 pairs also gives names that are not valid
  // UTF-8 as a whole.
  const std::vector<std::string> pieces = {
      "a",    "A",        "b",        "B",        ".",        "\x8E", "\xAE", "\xF0",
      "\xF1", "\xD0\x9E", "\xD0\xBE", "\xD1\x91", "\xD0\x81", "H",    "\x8D", "\xFF"};
  auto random_name = [&](bool wildcards) {
    std::string name;
    int length = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < length; ++i) {
      // With 16 pieces, a wildcard draw runs from 0 to 17: 16 adds "*", 17 adds "?", and lower
      // values add a piece.
      unsigned pick = random() % (wildcards ? pieces.size() + 2 : pieces.size());
      if (pick == pieces.size()) {
        name += '*';
      } else if (pick == pieces.size() + 1) {
        name += '?';
      } else {
        name += pieces[pick];
      }
    }
    return name;
  };
  for (int round = 0; round < 200; ++round) {
    FakePlatform platform;
    std::vector<std::string> directories;
    int directory_count = 1 + static_cast<int>(random() % 4);
    for (int d = 0; d < directory_count; ++d) {
      directories.push_back("/d" + std::to_string(d));
      // Zero is possible, so empty directories are covered too.
      int entries = static_cast<int>(random() % 12);
      for (int e = 0; e < entries; ++e) {
        std::string name = random_name(false);
        if (random() % 6 == 0) {
          platform.AddDirectory(directories.back(), name);
        } else {
          platform.AddFile(directories.back(), name, std::string(random() % 9, 'x'));
        }
      }
    }
    std::string excluded_byte = pieces[random() % pieces.size()];
    // A dot excludes nothing, because it occurs in so many names that little would be left to
    // find. The byte string is searched for in the code page 866 form, the one Find passes to its
    // predicate.
    auto excluded = [&](std::string_view name) {
      return name.find(excluded_byte) != std::string_view::npos && excluded_byte != ".";
    };
    FileLookup lookup(platform, directories);
    for (int probe = 0; probe < 30; ++probe) {
      // Even probes are exact names and odd ones may hold wildcards, so both kinds of lookup
      // alternate on the same FileLookup.
      std::string listed = random_name(probe % 2 == 1);
      std::optional<FoundFile> found = lookup.Find(listed, excluded);
      std::optional<std::string> expected = PlainFind(platform, directories, listed, excluded);
      // Has to stop the test on a mismatch, since the lines below read *expected whenever found
      // has a value.
      ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round << " " << listed;
      if (found) {
        // Strips the directory: in "/d0/aB" the search from index 1 finds the second slash at 3,
        // and the name starts at 4. Generated names contain no slash.
        std::string disk_name = expected->substr(expected->find('/', 1) + 1);
        EXPECT_EQ(found->disk_name, Utf8ToCp866(disk_name).value_or(disk_name))
            << "round " << round << " " << listed;
        EXPECT_EQ(found->size, static_cast<std::int64_t>(platform.Contents(*expected).size()));
      }
    }
  }
}

// Wildcard masks of the kinds FILES.BBS lines use, and masks without a
// fixed part, against directories of many names that share extensions and
// beginnings (some stored in UTF-8): the index and the repeated masks must
// find just what the plain walk finds.
TEST(LookUpFile, FindsForWildcardMasksWhatThePlainWalkFinds) {
  std::mt19937 random(3866);
  // The last one is ОТЧ in UTF-8.
  const std::vector<std::string> extensions = {"ZIP", "zip", "ARJ", "TXT",
                                               "Q17", "",    "Z1P", "\xD0\x9E\xD0\xA2\xD0\xA7"};
  // The last two bytes are О and о in code page 866. A base holding either is not valid UTF-8, so
  // with the UTF-8 extension the whole name stays raw; only a base of ASCII letters makes a name
  // that converts.
  const std::string letters = "ABCFILERDMabe\x8E\xAE";
  auto random_base = [&] {
    std::string base;
    for (std::size_t n = 1 + random() % 7; n > 0; --n) base += letters[random() % letters.size()];
    return base;
  };
  for (int round = 0; round < 12; ++round) {
    FakePlatform platform;
    std::vector<std::string> directories = {"/a", "/b", "/c"};
    std::vector<std::string> names;
    for (const std::string& directory : directories) {
      for (int e = 0; e < 300; ++e) {
        const std::string& ext = extensions[random() % extensions.size()];
        std::string name = random_base() + (ext.empty() ? "" : "." + ext);
        names.push_back(name);
        if (random() % 15 == 0) {
          platform.AddDirectory(directory, name);
        } else {
          platform.AddFile(directory, name, std::string(random() % 9, 'x'));
        }
      }
    }
    // One extension in eight is Q17, so a wildcard mask regularly meets an excluded first match
    // and must go on to the next directory.
    auto excluded = [](std::string_view name) {
      return name.find("Q17") != std::string_view::npos;
    };
    FileLookup lookup(platform, directories);
    std::vector<std::string> masks;
    for (int probe = 0; probe < 200; ++probe) {
      // Masks are cut from a name that exists, so most kinds have something to find; the default
      // case below covers the likely misses.
      const std::string& name = names[random() % names.size()];
      // Neither bases nor extensions contain a dot, so the first one separates them. Without a
      // dot, find gives npos and substr returns the whole name.
      std::string base = name.substr(0, name.find('.'));
      std::string ext = name.find('.') == std::string::npos ? "" : name.substr(name.find('.') + 1);
      std::string mask;
      switch (random() % 8) {
        case 0:  // ABC*.ZIP
          mask = base.substr(0, 1 + random() % 3) + "*." + ext;
          break;
        case 1:  // *.ZIP
          mask = "*." + ext;
          break;
        case 2:  // README.*
          mask = base + ".*";
          break;
        case 3:  // F?LE.*
          mask = base;
          // The base has at least one letter, so the remainder is never taken by zero.
          mask[random() % mask.size()] = '?';
          mask += ".*";
          break;
        case 4:  // the same mask again, maybe in other letter case
          // The list is empty only on the first probe. Folding the mask tests that a repeat in
          // other letter case gets the same answer as the first spelling.
          mask = masks.empty() ? "*" : masks[random() % masks.size()];
          if (random() % 2 == 0) mask = FoldName(mask);
          break;
        case 5:  // no fixed part near either end: *, *.*, *X*, ?*
          mask = std::vector<std::string>{"*", "*.*", "*" + base.substr(0, 1) + "*", "?*",
                                          "*." + ext + "*"}[random() % 5];
          break;
        case 6:  // a name stored in UTF-8, listed in code page 866
          mask = Utf8ToCp866(base).value_or(base) + "." + Utf8ToCp866(ext).value_or(ext);
          // The position may fall on the dot itself, which gives masks with no separate extension.
          mask[random() % mask.size()] = random() % 2 == 0 ? '?' : '*';
          break;
        default:  // one matching nothing, or hardly anything
          mask = random_base() + "?*." + extensions[random() % extensions.size()];
          break;
      }
      masks.push_back(mask);
      std::optional<FoundFile> found = lookup.Find(mask, excluded);
      std::optional<std::string> expected = PlainFind(platform, directories, mask, excluded);
      ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round << " " << mask;
      if (found) {
        // Comparing whole paths also catches a right name found in the wrong directory.
        EXPECT_EQ(found->path, *expected) << "round " << round << " " << mask;
      }
    }
  }
}

TEST(LookUpFile, MatchesARepeatedMaskOnceAndExaminesOnlyWhatItFound) {
  FakePlatform platform;
  platform.AddDirectory("/a", "GAME.ZIP");
  platform.AddFile("/a", "game.bak", "1");
  platform.AddFile("/a", "GAME.ARJ", "12");
  platform.AddFile("/b", "GAME.TXT", "123");
  FileLookup lookup(platform, {"/a", "/b"});
  auto exclude_bak = [](std::string_view name) { return name.ends_with(".bak"); };
  // Counts the stat calls recorded so far; the test compares totals before and after a lookup, so
  // listings do not disturb the figures.
  auto stats = [&platform] {
    return std::count_if(platform.calls.begin(), platform.calls.end(),
                         [](const FakePlatform::CallRecord& call) {
                           return call.call == FakePlatform::Call::kStat;
                         });
  };
  std::optional<FoundFile> first = lookup.Find("GAME.*", exclude_bak);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->path, "/b/GAME.TXT");
  // GAME.ARJ is not among the files examined: once game.bak is excluded, the rest of /a is
  // skipped.
  const auto after_first = stats();
  EXPECT_EQ(after_first, 3);  // the directory, the excluded file, the one found
  std::optional<FoundFile> again = lookup.Find("game.*", exclude_bak);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->path, "/b/GAME.TXT");
  EXPECT_EQ(again->size, 3);
  // The repeated mask, though spelled in lower case, costs one stat, for the file it returns. The
  // subdirectory and the excluded file are not examined again.
  EXPECT_EQ(stats(), after_first + 1);
  EXPECT_FALSE(lookup.Find("*.Q17", exclude_bak));
  EXPECT_FALSE(lookup.Find("*.q17", exclude_bak));
  // A mask that fits no name needs no stat at all, the first time or when repeated.
  EXPECT_EQ(stats(), after_first + 1);
}

}  // namespace
}  // namespace tabulon
