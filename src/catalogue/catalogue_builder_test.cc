/*
 * Runs BuildCatalogue on small FILES.BBS texts over a fake platform and compares the entries, the
 * outcome and what an observer is told. A test puts files and a listing into platform_, sets
 * faults on faulty_ or changes settings_ as needed, and then calls Build or BuildFrom, which do
 * all their reading through faulty_. That preparation has to come before the build, because the
 * whole listing is worked through inside the one call. The blanks after the names in the listings
 * matter: a description starts at a fixed column, so a shifted text gives other expected lines.
 * The two observers turn what they are told into strings, so that a whole run compares as one
 * list.
 */
#include "catalogue/catalogue_builder.h"

#include <gtest/gtest.h>

#include "config/list_handlers.h"
#include "testing/entry_lines.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

// Builds catalogues on a fake platform with lines kept unformatted enough
// to read: no width, so a text T becomes the line ‹\10T›.
class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() { settings_.DescLineLen = -1; }

  // Always stores the listing as /a/FILES.BBS, whichever directories are searched, and builds into
  // catalogue_. A test that needs a second, separate result calls BuildFrom with a Catalogue of
  // its own.
  CatalogueOutcome Build(const std::string& files_bbs,
                         std::vector<std::string> directories = {"/a"}) {
    platform_.SetFile("/a/FILES.BBS", files_bbs);
    return BuildFrom("/a/FILES.BBS", directories, catalogue_);
  }
  // The file must open even where a test expects a failure, so a fault in the listing has to show
  // while it is read. If it does not open, the default outcome returned has status kOk; the failed
  // expectation on the open status is then what makes the test fail.
  CatalogueOutcome BuildFrom(const std::string& path, std::vector<std::string> directories,
                             Catalogue& catalogue, CatalogueObserver* observer = nullptr) {
    OpenedInput input = faulty_.OpenInput(path);
    EXPECT_EQ(input.status, OpenedInput::Status::kOk) << path;
    if (input.file == nullptr) return {};
    return BuildCatalogue(*input.file, directories, settings_, faulty_, catalogue, observer);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FileEntry* entry : catalogue_.slots) names.emplace_back(entry->Name);
    return names;
  }
  // Uses at(), so an index past the last entry throws instead of reading outside the slots.
  const FileEntry& Entry(std::size_t i) const { return *catalogue_.slots.at(i); }

  FakePlatform platform_;
  // Built from platform_, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  FaultyPlatform faulty_{platform_};
  Settings settings_;
  Catalogue catalogue_;
};

using Lines = std::vector<std::string>;

// The bare " >" adds no line, yet it does not end the description either: "for DOS" after it still
// belongs to ARC.ZIP. MISSING.TXT is in no directory and gives no entry.
TEST_F(CatalogueTest, GathersEntryAndContinuationTexts) {
  platform_.AddFile("/a", "ARC.ZIP", std::string(1234, 'x'));
  CatalogueOutcome outcome = Build(
      "ARC.ZIP      Archiver\n"
      " >version 2\n"
      " >\n"
      " >for DOS\n"
      "MISSING.TXT  gone\n");
  EXPECT_EQ(outcome.status, CatalogueOutcome::Status::kOk);
  EXPECT_FALSE(outcome.truncated);
  ASSERT_EQ(catalogue_.Count(), 1u);
  const FileEntry& arc = Entry(0);
  EXPECT_EQ(arc.Name, "ARC.ZIP");
  EXPECT_EQ(arc.Size, 1234);
  EXPECT_EQ(arc.Date, 0x306A);
  EXPECT_EQ(arc.Time, 0x49EA);
  // The keys pack the bytes of the name with the first one highest: A, R, C are 0x41, 0x52, 0x43,
  // and the unused fourth byte is zero. The extension sits in the low three bytes, Z, I, P as
  // 0x5A, 0x49, 0x50.
  EXPECT_EQ(arc.NameKey1, 0x41524300u);
  EXPECT_EQ(arc.ExtKey, 0x5A4950u);
  EXPECT_EQ(LinesOf(arc), (Lines{"\\10Archiver", "\\10version 2", "\\10for DOS"}));
}

// The column counts, not the end of the name. In "ARC.ZIP Archiver for DOS" the name and the blank
// fill 8 bytes and "Archi" fills 5 more, so the text starts at "ver". A line of exactly 13 bytes
// still gives an entry, with no description lines.
TEST_F(CatalogueTest, TakesTheDescriptionFromTheFourteenthByte) {
  platform_.AddFile("/a", "ARC.ZIP");
  Build(
      "ARC.ZIP Archiver for DOS\n"  // one blank after the name
      "ARC.ZIP      \n"             // 13 bytes: no text
      "ARC.ZIP      x\n"            // 14 bytes: one byte
      "ARC.ZIP\tTAB  second\r\n");  // a tab ends the name
  ASSERT_EQ(catalogue_.Count(), 4u);
  EXPECT_EQ(LinesOf(Entry(0)), (Lines{"\\10ver for DOS"}));
  EXPECT_EQ(LinesOf(Entry(1)), Lines{});
  EXPECT_EQ(LinesOf(Entry(2)), (Lines{"\\10x"}));
  EXPECT_EQ(LinesOf(Entry(3)), (Lines{"\\10second"}));  // CR is the file's, not the text's
}

// The line that ends one description may itself be an entry, so it must not be used up in ending
// it. A.ZIP is listed twice and gives two entries, as duplicates are not merged.
TEST_F(CatalogueTest, ExaminesTheLineThatEndsADescription) {
  platform_.AddFile("/a", "A.ZIP");
  platform_.AddFile("/a", "B.ZIP");
  Build(
      "A.ZIP        first\n"
      "B.ZIP        second\n"  // directly after an entry line
      " >more\n"
      "A.ZIP        last");  // last line without a line end
  EXPECT_EQ(Names(), (Lines{"A.ZIP", "B.ZIP", "A.ZIP"}));
  EXPECT_EQ(LinesOf(Entry(1)), (Lines{"\\10second", "\\10more"}));
  EXPECT_EQ(LinesOf(Entry(2)), (Lines{"\\10last"}));
}

// The lookup finds README.TXT for "readme.txt", but the entry keeps the spelling of the listing.
// Cutting the long name does not move the description: M is its thirteenth byte, so the text
// begins at N.
TEST_F(CatalogueTest, KeepsTheListedNameAndCutsItToTwelveBytes) {
  platform_.AddFile("/a", "README.TXT");
  platform_.AddFile("/a", "ABCDEFGHIJKL");
  Build(
      "readme.txt   lower case\n"
      "ABCDEFGHIJKLMNOP long name\n");
  EXPECT_EQ(Names(), (Lines{"readme.txt", "ABCDEFGHIJKL"}));
  EXPECT_EQ(Entry(0).NameKey1, 0x72656164u);  // "read": the keys keep the listed case
  EXPECT_EQ(LinesOf(Entry(1)), (Lines{"\\10NOP long name"}));
}

// The sizes differ so that they show which copy was taken: 2 bytes in /a, 4 in /b.
TEST_F(CatalogueTest, TakesAFileFromTheFirstDirectoryThatHoldsIt) {
  platform_.AddFile("/a", "ARC.ZIP", "12");
  platform_.AddFile("/b", "ARC.ZIP", "1234");
  platform_.AddFile("/b", "ONLY.ZIP", "123");
  Build("ARC.ZIP      one\nONLY.ZIP     two\n", {"/a", "/b"});
  ASSERT_EQ(catalogue_.Count(), 2u);
  EXPECT_EQ(Entry(0).Size, 2);
  EXPECT_EQ(Entry(1).Size, 3);
}

TEST_F(CatalogueTest, LooksForAnExcludedFileInTheLaterDirectories) {
  ASSERT_EQ(AddExcludeMask("*.ZIP", settings_), 0);
  platform_.AddFile("/a", "GAME.ZIP");
  platform_.AddFile("/b", "GAME.ARJ", "123");
  platform_.AddFile("/a", "TOOL.ZIP");
  Build("GAME.*       game\nTOOL.ZIP     tool\n", {"/a", "/b"});
  ASSERT_EQ(catalogue_.Count(), 1u);
  EXPECT_EQ(Entry(0).Name, "GAME.*");
  EXPECT_EQ(Entry(0).Size, 3);
}

TEST_F(CatalogueTest, StopsAtTheCapacityAndSaysSo) {
  std::string files_bbs;
  platform_.AddFile("/a", "F.ZIP");
  for (int i = 0; i < 9000; ++i) files_bbs += "F.ZIP        file\n";
  CatalogueOutcome full = Build(files_bbs);
  EXPECT_EQ(catalogue_.Count(), 8192u);
  EXPECT_TRUE(full.truncated);

  // The listing ends with a continuation line after entry 8192. That line still belongs to the
  // last entry, so a full catalogue alone does not count as truncated.
  Catalogue exact;
  std::string just_full;
  for (int i = 0; i < 8192; ++i) just_full += "F.ZIP        file\n >more\n";
  platform_.SetFile("/a/FILES.BBS", just_full);
  CatalogueOutcome fits = BuildFrom("/a/FILES.BBS", {"/a"}, exact);
  EXPECT_EQ(exact.Count(), 8192u);
  EXPECT_FALSE(fits.truncated);
}

TEST_F(CatalogueTest, ReportsAnUnreadableOrFruitlessFilesBbs) {
  platform_.SetFile("/a/BAD.BBS", "X");
  faulty_.unreadable.insert("/a/BAD.BBS");
  EXPECT_EQ(BuildFrom("/a/BAD.BBS", {"/a"}, catalogue_).status,
            CatalogueOutcome::Status::kUnreadable);
  EXPECT_EQ(Build("").status, CatalogueOutcome::Status::kNoMatches);
  EXPECT_EQ(Build("NONE.ZIP     gone\n  indented\n").status, CatalogueOutcome::Status::kNoMatches);
  EXPECT_EQ(catalogue_.Count(), 0u);
}

// The entry made before the failure stays in the catalogue, and C.ZIP after it is not reached,
// although it could be examined.
TEST_F(CatalogueTest, StopsAtAListedFileThatCannotBeExamined) {
  platform_.AddFile("/a", "A.ZIP");
  platform_.AddFile("/a", "B.ZIP");
  platform_.AddFile("/a", "C.ZIP");
  faulty_.failing.insert({FaultyPlatform::Call::kStat, "/a/B.ZIP"});
  CatalogueOutcome outcome = Build("A.ZIP        one\nB.ZIP        two\nC.ZIP        three\n");
  EXPECT_EQ(outcome.status, CatalogueOutcome::Status::kFileUnreadable);
  EXPECT_EQ(outcome.file, "/a/B.ZIP");
  EXPECT_EQ(Names(), (Lines{"A.ZIP"}));
}

TEST_F(CatalogueTest, ReadsFilesBbsAPieceAtATime) {
  // Long descriptions, so that their texts take several batches.
  std::string files_bbs;
  for (int i = 0; i < 600; ++i) {
    std::string name = "F" + std::to_string(i) + ".ZIP";
    platform_.AddFile("/a", name);
    // Pads the name to 13 bytes so that the text starts in the description column. The longest
    // name, F599.ZIP, has 8 bytes, so the subtraction cannot wrap round.
    files_bbs += name + std::string(13 - name.size(), ' ') + "first " + std::to_string(i) + "\r\n";
    for (int j = 0; j < 10; ++j) {
      // The entry's number closes each text, so a line that ended up with the wrong entry would
      // show. With at most 246 bytes before the line end, no line is long enough to be split.
      files_bbs += " >" + std::to_string(j) + std::string(240, '.') + std::to_string(i) + "\r\n";
    }
  }
  // A line here takes up to 248 bytes with its line end, so pieces of 1000 bytes end in the middle
  // of lines.
  faulty_.read_piece = 1000;
  ASSERT_EQ(Build(files_bbs).status, CatalogueOutcome::Status::kOk);
  ASSERT_EQ(catalogue_.Count(), 600u);
  for (std::size_t i = 0; i < 600; ++i) {
    Lines expected = {"\\10first " + std::to_string(i)};
    for (int j = 0; j < 10; ++j) {
      expected.push_back("\\10" + std::to_string(j) + std::string(240, '.') + std::to_string(i));
    }
    ASSERT_EQ(LinesOf(Entry(i)), expected) << i;
  }
}

// The unreadable /b decides the outcome even though A.ZIP is there to be found in /a.
TEST_F(CatalogueTest, FailsWhenAnAreaDirectoryCannotBeRead) {
  platform_.AddFile("/a", "A.ZIP");
  platform_.AddFile("/b", "B.ZIP");
  faulty_.unreadable.insert("/b");
  CatalogueOutcome outcome = Build("A.ZIP        one\nB.ZIP        two\n", {"/a", "/b", "/c"});
  EXPECT_EQ(outcome.status, CatalogueOutcome::Status::kDirectoryUnreadable);
  EXPECT_EQ(outcome.directory, "/b");

  // A directory that does not exist holds no files, as before.
  Catalogue catalogue;
  faulty_.unreadable.clear();
  EXPECT_EQ(BuildFrom("/a/FILES.BBS", {"/none", "/a"}, catalogue).status,
            CatalogueOutcome::Status::kOk);
}

// With "+" as the sequence, " >three" is an ordinary line that begins with a blank, so it gives
// nothing.
TEST_F(CatalogueTest, UsesTheContinuationSequenceOfTheSettings) {
  settings_.LongDescSequence = "+";
  settings_.ContinuationFormat.prefix_width = 1;
  platform_.AddFile("/a", "A.ZIP");
  Build("A.ZIP        one\n+two\n >three\n");
  EXPECT_EQ(LinesOf(Entry(0)), (Lines{"\\10one", "\\10two"}));
}

// Records what the builder tells, one line each: number, outcome, name,
// description and the disk name found.
class RecordingObserver final : public CatalogueObserver {
 public:
  // Copies the views into a string at once, because they do not outlive the call.
  void OnLine(const FilesBbsLine& line) override {
    // Indexed by the value of Outcome, so the names must stay in the order of that enum.
    static constexpr const char* kOutcomes[] = {"entry",        "not-found", "excluded",
                                                "continuation", "no-name",   "not-read"};
    std::string shown = std::to_string(line.number) + " " +
                        kOutcomes[static_cast<int>(line.outcome)] + " [" + std::string(line.text) +
                        "]";
    if (!line.name.empty()) shown += " name=" + std::string(line.name);
    if (!line.description.empty()) shown += " text=" + std::string(line.description);
    if (line.found != nullptr) {
      shown += " found=" + std::string(line.found->disk_name) + "@" +
               std::to_string(line.found->directory);
    }
    lines.push_back(shown);
  }
  std::vector<std::string> lines;
};

TEST_F(CatalogueTest, TellsAnObserverWhatBecameOfEveryLine) {
  ASSERT_EQ(AddExcludeMask("*.BAK", settings_), 0);
  platform_.AddFile("/a", "arc.zip");
  platform_.AddFile("/b", "OLD.BAK");
  // The line has 13 + 250 + 4 = 267 bytes and is read in pieces of at most 255. The first piece
  // keeps 242 of the x's as its description; the other 8 and "tail" make the second piece, which
  // carries the same line number.
  std::string long_line = "ARC.ZIP      " + std::string(250, 'x') + "tail";
  RecordingObserver observer;
  platform_.SetFile("/a/FILES.BBS",
                    "; header\n"
                    "ARC.ZIP      Archiver\n"
                    " >version 2\n"
                    " >\n"
                    "   indented\n"
                    "OLD.BAK      excluded\n"
                    " >more\n"
                    "GONE.ZIP     missing\n"
                    "\n" +
                        long_line + "\n >end");
  Catalogue catalogue;
  BuildFrom("/a/FILES.BBS", {"/a", "/b"}, catalogue, &observer);
  // A continuation counts only under an entry that is still open: " >more" after the excluded
  // OLD.BAK is no-name and is not added to ARC.ZIP further up.
  EXPECT_EQ(observer.lines,
            (Lines{"1 not-found [; header] name=;",
                   "2 entry [ARC.ZIP      Archiver] name=ARC.ZIP text=Archiver found=arc.zip@0",
                   "3 continuation [ >version 2] text=version 2", "4 continuation [ >]",
                   "5 no-name [   indented]", "6 excluded [OLD.BAK      excluded] name=OLD.BAK",
                   "7 no-name [ >more]", "8 not-found [GONE.ZIP     missing] name=GONE.ZIP",
                   "9 no-name []",
                   "10 entry [" + long_line.substr(0, 255) +
                       "] name=ARC.ZIP text=" + long_line.substr(13, 242) + " found=arc.zip@0",
                   // The rest of the long line is a line of its own, which
                   // ends the description.
                   "10 not-found [xxxxxxxxtail] name=xxxxxxxxtail", "11 no-name [ >end]"}));
  // The same catalogue as without an observer.
  Catalogue unobserved;
  BuildFrom("/a/FILES.BBS", {"/a", "/b"}, unobserved);
  ASSERT_EQ(catalogue.Count(), unobserved.Count());
  for (std::size_t i = 0; i < catalogue.Count(); ++i) {
    EXPECT_EQ(catalogue.slots[i]->Name, unobserved.slots[i]->Name);
    EXPECT_EQ(catalogue.slots[i]->Lines, unobserved.slots[i]->Lines);
  }
}

// The 8192 entries fill the catalogue, yet the observer still hears of the two lines left. Both
// are not-read, even the one whose file exists, and they carry no name because none was looked up.
TEST_F(CatalogueTest, TellsAnObserverOfEveryLineAfterTheCatalogueFilledUp) {
  platform_.AddFile("/a", "F.ZIP");
  std::string files_bbs;
  for (int i = 0; i < 8192; ++i) files_bbs += "F.ZIP        file\n";
  files_bbs += "; after\nF.ZIP        more\n";
  platform_.SetFile("/a/FILES.BBS", files_bbs);
  RecordingObserver observer;
  BuildFrom("/a/FILES.BBS", {"/a"}, catalogue_, &observer);
  ASSERT_EQ(observer.lines.size(), 8194u);
  EXPECT_EQ(observer.lines[8192], "8193 not-read [; after]");
  EXPECT_EQ(observer.lines[8193], "8194 not-read [F.ZIP        more]");
}

// Records, for each line handed to the formatter, its number and what the
// formatter's trace says: the bytes kept of the working text, or "skipped".
class TraceObserver final : public CatalogueObserver {
 public:
  void OnLine(const FilesBbsLine& line) override {
    if (line.formatted == nullptr) return;
    const DescLineTrace& trace = *line.formatted;
    std::string shown = std::to_string(line.number) + " ";
    if (trace.fate == DescLineTrace::Fate::kSkipped) {
      shown += "skipped";
    } else if (trace.fate == DescLineTrace::Fate::kCapped) {
      shown += "capped";
    } else {
      shown += std::to_string(trace.kept) + "/" + trace.working;
    }
    lines.push_back(shown);
  }
  std::vector<std::string> lines;
};

// A skipped text does not use up one of the two lines allowed: "Archiver", cut to 5 bytes, is the
// first and "two" the second, so "three" is the one that is capped.
TEST_F(CatalogueTest, TellsAnObserverWhatTheFormatterDidWithEachText) {
  settings_.DescLineLen = 5;
  settings_.MaxDescLines = 2;
  settings_.SkipDescLine = {"drop"};
  platform_.AddFile("/a", "A.ZIP");
  platform_.SetFile("/a/FILES.BBS",
                    "A.ZIP        Archiver\n"
                    " >drop me\n"
                    " >\n"
                    " >two\n"
                    " >three\n"
                    "A.ZIP\n"
                    "GONE.ZIP     gone\n");
  TraceObserver observer;
  BuildFrom("/a/FILES.BBS", {"/a"}, catalogue_, &observer);
  // No trace for an empty continuation, an entry without a text or a line
  // that is no entry.
  EXPECT_EQ(observer.lines, (Lines{"1 5/Archiver", "2 skipped", "4 3/two", "5 capped"}));
}

}  // namespace
}  // namespace tabulon
