/*
 * Checks that looking a name up gives the entries with a stored, transcoded or short name that
 * equals it once both are folded, in ascending order and each once. Kept turns literal names into
 * EntryNames, an index is built over them, and Hits gathers what ForEach reports into a vector
 * that can be compared whole. Fixed lists pin the special cases first; random lists then hold both
 * the index and ForEachByScan to a comparison written out in the test. An entry is known
 * throughout by its position in the list.
 */
#include "catalogue/folded_name_index.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "base/name_fold.h"

namespace tabulon {
namespace {

// The names of each entry, kept in texts: stored, transcoded, short.
std::vector<EntryNames> Kept(TextArena& texts,
                             std::initializer_list<std::array<std::string_view, 3>> entries) {
  std::vector<EntryNames> names;
  // The order of the rows gives each entry its number: the third row becomes entry 2, the number
  // that the tests expect back.
  for (const auto& [stored, transcoded, short_name] : entries) {
    names.push_back(EntryNames::Keep(texts, stored, transcoded, short_name));
  }
  return names;
}

std::vector<std::size_t> Hits(const FoldedNameIndex& index, std::string_view name) {
  std::vector<std::size_t> hits;
  index.ForEach(name, [&hits](std::size_t entry) {
    hits.push_back(entry);
    // False asks for the next hit; true would end the walk at this entry.
    return false;
  });
  return hits;
}

TEST(FoldedNameIndex, FindsEveryEntryWhoseNameFoldsAlikeInOrder) {
  // ОТЧЁТ.TXT in code page 866, stored as such and as UTF-8.
  TextArena texts;
  const std::vector<EntryNames> names = Kept(
      texts, {
                 {"README.TXT", "", ""},
                 {"readme.txt", "", ""},
                 {"\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2.TXT", "\x8E\x92\x97\xF0\x92.TXT", ""},
                 {"OTHER.ZIP", "", ""},
                 {"ReadMe.Txt", "", ""},
                 {"\x8E\x92\x97\xF0\x92.txt", "", ""},
                 {"Ab", "ab", ""},  // both names fold alike: listed once
                 {"Program Files Backup.zip", "", "PROGRA~1.ZIP"},
                 {"Notes.txt", "", "NOTES.TXT"},  // the short name folds like the name: listed once
             });
  FoldedNameIndex index(names);
  EXPECT_EQ(Hits(index, "README.TXT"), (std::vector<std::size_t>{0, 1, 4}));
  // The lower-case code page 866 spelling reaches entry 2 through its transcoded name and entry 5
  // through its stored one.
  EXPECT_EQ(Hits(index, "\xAE\xE2\xE7\xF1\xE2.TXT"), (std::vector<std::size_t>{2, 5}));
  // Entry 5 has the same word only in code page 866, so the UTF-8 bytes do not find it.
  EXPECT_EQ(Hits(index, "\xD0\x9E\xD0\xA2\xD0\xA7\xD0\x81\xD0\xA2.txt"),
            (std::vector<std::size_t>{2}));
  EXPECT_EQ(Hits(index, "AB"), (std::vector<std::size_t>{6}));
  EXPECT_EQ(Hits(index, "progra~1.zip"), (std::vector<std::size_t>{7}));
  EXPECT_EQ(Hits(index, "PROGRAM FILES BACKUP.ZIP"), (std::vector<std::size_t>{7}));
  EXPECT_EQ(Hits(index, "notes.TXT"), (std::vector<std::size_t>{8}));
  // One byte short of the names of entries 0, 1 and 4: the whole name has to agree, not just its
  // beginning.
  EXPECT_EQ(Hits(index, "README.TX"), (std::vector<std::size_t>{}));
  // Every entry here has an empty transcoded or short name. That means no such name, so it must
  // not match an empty lookup.
  EXPECT_EQ(Hits(index, ""), (std::vector<std::size_t>{}));
  // Latin H and Cyrillic Н are different letters.
  EXPECT_EQ(Hits(FoldedNameIndex(Kept(texts, {{"H", "", ""}})), "\x8D"),
            (std::vector<std::size_t>{}));
}

TEST(FoldedNameIndex, StopsWhenTheVisitSaysSo) {
  TextArena texts;
  const std::vector<EntryNames> names = Kept(texts, {{"A", "", ""}, {"a", "", ""}, {"A", "", ""}});
  FoldedNameIndex index(names);
  std::vector<std::size_t> seen;
  // All three names fold alike, so entry 2 would be seen too if the true returned at entry 1 did
  // not end the walk.
  index.ForEach("a", [&seen](std::size_t entry) {
    seen.push_back(entry);
    return entry == 1;
  });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));
  seen.clear();
  FoldedNameIndex::ForEachByScan(names, "a", [&seen](std::size_t entry) {
    seen.push_back(entry);
    return entry == 1;
  });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(Hits(FoldedNameIndex(), "A"), (std::vector<std::size_t>{}));
}

// Names, transcoded names and short names, some of them alike: every entry
// one of whose names folds like the listed one, each once.
TEST(FoldedNameIndex, AgreesWithAPlainScanOfEveryName) {
  // The fixed seed draws the same names on every run, so a failing round can be repeated.
  std::mt19937 random(1866);
  // So few bytes, in names of 1 to 4, make many names fold alike; H and 0x8D look the same but
  // must stay apart.
  const std::string bytes = "aAbB.\x8E\xAE\xF0\xF1H\x8D";
  auto random_name = [&] {
    std::string name;
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
      name += bytes[random() % bytes.size()];
    return name;
  };
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> stored(1 + random() % 3000);
    std::vector<std::string> transcoded(stored.size());
    std::vector<std::string> short_names(stored.size());
    TextArena texts;
    std::vector<EntryNames> names;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      stored[i] = random_name();
      if (random() % 5 == 0) transcoded[i] = random_name();
      // About a third of the short names repeat the stored name, which would list an entry twice
      // if hits were not merged.
      if (random() % 4 == 0) short_names[i] = random() % 3 == 0 ? stored[i] : random_name();
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
      names.push_back(EntryNames::Keep(texts, stored[i], transcoded[i], short_names[i]));
    }
    FoldedNameIndex index(names);
    for (int probe = 0; probe < 50; ++probe) {
      std::string listed = random_name();
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < names.size(); ++i) {
        // One condition over all three names adds an entry at most once. The stored name needs no
        // check for being empty, as random_name gives at least one byte.
        if (FoldName(stored[i]) == FoldName(listed) ||
            (!transcoded[i].empty() && FoldName(transcoded[i]) == FoldName(listed)) ||
            (!short_names[i].empty() && FoldName(short_names[i]) == FoldName(listed))) {
          expected.push_back(i);
        }
      }
      ASSERT_EQ(Hits(index, listed), expected) << "round " << round << " " << listed;
      std::vector<std::size_t> scanned;
      FoldedNameIndex::ForEachByScan(names, listed, [&scanned](std::size_t entry) {
        scanned.push_back(entry);
        return false;
      });
      ASSERT_EQ(scanned, expected) << "round " << round << " " << listed;
    }
  }
}

}  // namespace
}  // namespace tabulon
