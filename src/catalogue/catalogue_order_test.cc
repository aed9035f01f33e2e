/*
 * Checks that the fast catalogue sort gives the same order as the plain partition sort, down to
 * the order of entries whose keys tie. Lists of names become catalogues, which are sorted by
 * SortCatalogue in place and by PartitionSort on a copy of the slots. Within one catalogue the two
 * results are compared as pointers. Across separately built catalogues they are compared by the
 * position at which each entry was added, because names alone cannot tell tied entries apart.
 * Fixed cases pin down the predicates, the swap and small orders, and large and pseudo-random
 * lists then compare the two sorts.
 */
#include "catalogue/catalogue_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalogue/sort_keys.h"

namespace tabulon {
namespace {

Catalogue MakeCatalogue(const std::vector<std::string>& names) {
  Catalogue catalogue;
  for (const std::string& name : names) {
    FileEntry& entry = catalogue.Add();
    entry.Name = catalogue.texts.Keep(name);
    // MakeSortKeys is handed nothing but the entry, so Name has to be set before this call.
    MakeSortKeys(entry);
  }
  return catalogue;
}

// The names of the entries in catalogue order.
std::vector<std::string> SlotNames(const Catalogue& catalogue) {
  std::vector<std::string> names;
  for (const FileEntry* entry : catalogue.slots) names.emplace_back(entry->Name);
  return names;
}

// The FILES.BBS positions (0 for the first entry added) of the entries in
// catalogue order; tells apart entries of the same name.
std::vector<int> SlotOrigins(const Catalogue& catalogue) {
  std::vector<int> origins;
  for (const FileEntry* entry : catalogue.slots) {
    // Searches all added entries for each slot, so 8192 entries cost some 67 million address
    // comparisons; AddedPositions does the same job through a map.
    for (std::size_t n = 0; n < catalogue.AddedCount(); ++n) {
      if (&catalogue.Added(n) == entry) origins.push_back(static_cast<int>(n));
    }
  }
  return origins;
}

// Keeps to SortCatalogue's rule that any non-zero value, 2 and -1 included, means extension first.
// The plain sort would otherwise be run with a different predicate from the one under test.
SlotLessEqual PredicateFor(std::int32_t ext_before_name) {
  return ext_before_name != 0 ? ExtFirstLessEqual : NameFirstLessEqual;
}

// The slots of the catalogue after the plain partition sort, leaving the
// catalogue itself alone.
std::vector<FileEntry*> PlainSorted(const Catalogue& catalogue, std::int32_t ext_before_name) {
  // Copies the pointers, not the entries, so the result can be compared by address with the slots
  // of the same catalogue.
  std::vector<FileEntry*> slots = catalogue.slots;
  // PartitionSort takes its last slot inclusively. With no slots, size() - 1 would wrap around and
  // there would be no last slot to point to.
  if (!slots.empty()) {
    PartitionSort(slots.data(), slots.data() + slots.size() - 1, SwapSlots,
                  PredicateFor(ext_before_name));
  }
  return slots;
}

// The arguments are in name-first order, so the extension key comes last even in cases meant for
// ExtFirstLessEqual.
FileEntry Keyed(std::uint32_t name_key1, std::uint32_t name_key2, std::uint32_t ext_key) {
  FileEntry entry;
  entry.NameKey1 = name_key1;
  entry.NameKey2 = name_key2;
  entry.ExtKey = ext_key;
  return entry;
}

// Each pair goes through both predicates, and many pairs are chosen so that the answers differ.
// For (1, 9, 9) against (2, 0, 0), the extension keys 9 and 0 make ExtFirstLessEqual false, while
// the name keys 1 and 2 make NameFirstLessEqual true.
TEST(SlotPredicates, CompareTheKeysInTheirOrder) {
  struct Case {
    FileEntry a;
    FileEntry b;
    bool ext_first;   // ExtFirstLessEqual(a, b)
    bool name_first;  // NameFirstLessEqual(a, b)
  } cases[] = {
      // The first key decides when it differs.
      {Keyed(1, 9, 9), Keyed(2, 0, 0), false, true},
      {Keyed(2, 0, 0), Keyed(1, 9, 9), true, false},
      {Keyed(9, 9, 1), Keyed(0, 0, 2), true, false},
      // Then the second.
      {Keyed(5, 1, 9), Keyed(5, 2, 0), false, true},
      {Keyed(5, 2, 9), Keyed(5, 1, 9), false, false},
      {Keyed(1, 5, 7), Keyed(2, 5, 7), true, true},
      // Then the third, less or equal.
      {Keyed(5, 5, 1), Keyed(5, 5, 2), true, true},
      {Keyed(5, 5, 2), Keyed(5, 5, 1), false, false},
      {Keyed(5, 5, 5), Keyed(5, 5, 5), true, true},
      // Unsigned: a key with the top bit set is the larger.
      {Keyed(0x80000000, 0, 0), Keyed(0x7FFFFFFF, 0, 0), false, false},
      {Keyed(0x7FFFFFFF, 0, 0), Keyed(0x80000000, 0, 0), true, true},
      {Keyed(0, 0, 0x800000), Keyed(0, 0, 0x7FFFFF), false, false},
      {Keyed(0, 0xFFFFFFFF, 0), Keyed(0, 0, 0), false, false},
  };
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    // The predicates take the address of a slot, not of an entry, so two local pointers serve as
    // one-slot arrays.
    FileEntry* a = &cases[n].a;
    FileEntry* b = &cases[n].b;
    EXPECT_EQ(ExtFirstLessEqual(&a, &b), cases[n].ext_first) << "case " << n;
    EXPECT_EQ(NameFirstLessEqual(&a, &b), cases[n].name_first) << "case " << n;
  }
}

TEST(SlotPredicates, SwapSlotsExchangesTheReferencesOnly) {
  FileEntry x = Keyed(1, 2, 3);
  FileEntry y = Keyed(4, 5, 6);
  FileEntry* slots[] = {&x, &y};
  SwapSlots(&slots[0], &slots[1]);
  EXPECT_EQ(slots[0], &y);
  EXPECT_EQ(slots[1], &x);
  EXPECT_EQ(x.NameKey1, 1u);
  // Both arguments name one slot here. An exchange that overwrote the slot before saving its
  // contents would lose the entry.
  SwapSlots(&slots[0], &slots[0]);
  EXPECT_EQ(slots[0], &y);
}

TEST(PartitionSort, LeavesAnEmptyOrSingleRangeAloneWithoutComparing) {
  FileEntry x = Keyed(2, 0, 0);
  FileEntry y = Keyed(1, 0, 0);
  FileEntry* slots[] = {&x, &y};
  // Without captures, these lambdas convert to the plain function pointers that PartitionSort
  // takes. The return value only satisfies the signature, as the call itself already fails the
  // test.
  const SlotLessEqual never = [](FileEntry* const*, FileEntry* const*) {
    ADD_FAILURE() << "predicate called";
    return true;
  };
  const SlotSwap no_swap = [](FileEntry**, FileEntry**) { ADD_FAILURE() << "swap called"; };
  PartitionSort(&slots[0], &slots[0], no_swap, never);
  // Here first lies after last, which must count as nothing to sort, just like the single slot
  // above.
  PartitionSort(&slots[1], &slots[0], no_swap, never);
  EXPECT_EQ(slots[0], &x);
  EXPECT_EQ(slots[1], &y);
}

// The expected order is given as positions because names cannot show how ties fall: three entries
// SAME.ZIP are expected as 1, 2, 0.
struct OrderCase {
  const char* what;
  std::vector<std::string> names;  // in FILES.BBS order
  std::int32_t ext_before_name;
  std::vector<int> expected;  // FILES.BBS positions in the sorted order
};

TEST(SortCatalogue, OrdersAsThePartitionStepsDo) {
  // The three A.ZIP entries, at 1, 3 and 6, end as 1, 3, 6 with the extension first but as 1, 6, 3
  // with the name first. The order of ties depends on every partition step, not just on the tied
  // entries.
  const std::vector<std::string> mixed = {"C.ZIP",  "A.ZIP", "B.TXT", "A.ZIP",
                                          "README", "D.ARJ", "A.ZIP"};
  const std::vector<std::string> tie3 = {"SAME.ZIP", "SAME.ZIP", "SAME.ZIP"};
  const std::vector<std::string> tie4 = {"SAME.ZIP", "SAME.ZIP", "SAME.ZIP", "SAME.ZIP"};
  const OrderCase cases[] = {
      {"one entry", {"ONLY.ZIP"}, 1, {0}},
      {"mixed, ext first", mixed, 1, {4, 5, 2, 1, 3, 6, 0}},
      {"mixed, name first", mixed, 0, {1, 6, 3, 2, 0, 5, 4}},
      {"three ties, ext first", tie3, 1, {1, 2, 0}},
      {"three ties, name first", tie3, 0, {1, 2, 0}},
      {"four ties, ext first", tie4, 1, {1, 2, 3, 0}},
      {"four ties, name first", tie4, 0, {1, 2, 3, 0}},
      {"two ties swap", {"A.ZIP", "A.ZIP"}, 1, {1, 0}},
      // A larger entry among the ties changes their order.
      {"ties around a larger entry", {"A.ZIP", "B.ZIP", "A.ZIP", "A.ZIP"}, 0, {0, 2, 3, 1}},
      // The twelfth byte and bytes after the third of the extension are not
      // keyed: these names tie.
      {"twelfth byte not keyed", {"ABCDEFGHIJKL", "ABCDEFGHIJKM"}, 0, {1, 0}},
      {"twelfth byte not keyed, reversed", {"ABCDEFGHIJKM", "ABCDEFGHIJKL"}, 1, {1, 0}},
      {"fourth extension byte not keyed", {"AB.C.DEF", "AB.C.DEX"}, 1, {1, 0}},
      {"fourth extension byte not keyed, name first", {"AB.C.DEX", "AB.C.DEF"}, 0, {1, 0}},
      // Byte order of the code page: 0x30 < 0x5A < 0x80 < 0xE0.
      {"byte order, ext first", {"\xE0.TXT", "0.TXT", "\x80.TXT", "Z.TXT"}, 1, {1, 3, 2, 0}},
      {"byte order, name first", {"\xE0.TXT", "0.TXT", "\x80.TXT", "Z.TXT"}, 0, {1, 3, 2, 0}},
      {"byte order in the extension", {"A.\xE0", "A.0", "A.\x80", "A.Z"}, 1, {1, 3, 2, 0}},
      // Case counts: lower-case letters are larger bytes.
      {"case kept", {"a.ZIP", "B.ZIP", "A.zip"}, 1, {1, 0, 2}},
      {"case kept, name first", {"a.ZIP", "B.ZIP", "A.zip"}, 0, {2, 1, 0}},
      // A shorter part goes before a longer one that begins with it.
      {"prefix first", {"ABC.ZIP", "AB.ZIP", "ABCDEFGH.ZIP", "ABCDEFG.ZIP"}, 0, {1, 0, 3, 2}},
      // Every non-zero value selects the extension order.
      {"ext_before_name 2", mixed, 2, {4, 5, 2, 1, 3, 6, 0}},
      {"ext_before_name -1", mixed, -1, {4, 5, 2, 1, 3, 6, 0}},
  };
  for (const OrderCase& c : cases) {
    Catalogue catalogue = MakeCatalogue(c.names);
    SortCatalogue(catalogue, c.ext_before_name);
    EXPECT_EQ(SlotOrigins(catalogue), c.expected) << c.what;
    // Sorting changes the slots, so the plain sort needs a fresh catalogue in the listed order.
    // Checking both sorts against the written positions also catches a mistake that they share.
    Catalogue plain = MakeCatalogue(c.names);
    plain.slots = PlainSorted(plain, c.ext_before_name);
    EXPECT_EQ(SlotOrigins(plain), c.expected) << c.what << " (PartitionSort)";
  }
}

// No two of these names tie, so one result is right for each order whatever the input. README has
// no extension and goes early with the extension first, but after FILE2.ZIP with the name first.
TEST(SortCatalogue, SevenNamesInAnyOrder) {
  const std::vector<std::string> names = {"FILE2.ZIP", "file1.zip", "AB.ZIP", "ABC.ZIP",
                                          "A.ZIP",     "README",    "ABC"};
  const std::vector<std::string> ext_first = {"ABC",     "README",    "A.ZIP",    "AB.ZIP",
                                              "ABC.ZIP", "FILE2.ZIP", "file1.zip"};
  const std::vector<std::string> name_first = {"A.ZIP",     "AB.ZIP", "ABC",      "ABC.ZIP",
                                               "FILE2.ZIP", "README", "file1.zip"};
  // Has to start ascending: next_permutation returns false after the last arrangement, so the loop
  // covers all 7! = 5040 orders.
  std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
  do {
    std::vector<std::string> shuffled;
    for (int n : order) shuffled.push_back(names[static_cast<std::size_t>(n)]);
    Catalogue by_ext = MakeCatalogue(shuffled);
    SortCatalogue(by_ext, 1);
    ASSERT_EQ(SlotNames(by_ext), ext_first);
    Catalogue by_name = MakeCatalogue(shuffled);
    SortCatalogue(by_name, 0);
    ASSERT_EQ(SlotNames(by_name), name_first);
  } while (std::next_permutation(order.begin(), order.end()));
}

// "N0000.ZIP" for 0.
std::string Numbered(int n) {
  // Zero padding makes byte order agree with number order; unpadded, N10 would sort before N9.
  // Numbers up to 8191 need nine characters and the terminator.
  char name[16];
  std::snprintf(name, sizeof name, "N%04d.ZIP", n);
  return name;
}

// The first pivot is the largest name, so all 8191 others fall on one side, which is the lopsided
// split that makes a plain partition sort quadratic. Every extension is ZIP, so both orders must
// give the same ascending list.
TEST(SortCatalogue, LargestCataloguesInReverseOrder) {
  std::vector<std::string> names;
  for (int n = 8191; n >= 0; --n) names.push_back(Numbered(n));
  std::vector<std::string> ascending;
  for (int n = 0; n < 8192; ++n) ascending.push_back(Numbered(n));
  for (std::int32_t ext_before_name : {0, 1}) {
    Catalogue catalogue = MakeCatalogue(names);
    SortCatalogue(catalogue, ext_before_name);
    EXPECT_EQ(SlotNames(catalogue), ascending);
    Catalogue plain = MakeCatalogue(names);
    plain.slots = PlainSorted(plain, ext_before_name);
    EXPECT_EQ(SlotNames(plain), ascending);
  }
}

TEST(SortCatalogue, LargestCatalogueInOrderWithOneNameListedTwice) {
  std::vector<std::string> names;
  for (int n = 0; n < 8192; ++n) names.push_back(Numbered(n == 8191 ? 4000 : n));
  Catalogue catalogue = MakeCatalogue(names);
  // Taken before SortCatalogue rearranges the slots, since the order of ties depends on the order
  // the sort starts from.
  const std::vector<FileEntry*> plain = PlainSorted(catalogue, 0);
  SortCatalogue(catalogue, 0);
  // Compares pointers, and so also checks which of the two N4000.ZIP entries comes first; the name
  // checks below cannot see that.
  EXPECT_EQ(catalogue.slots, plain);
  const std::vector<std::string> sorted = SlotNames(catalogue);
  EXPECT_EQ(sorted[4000], Numbered(4000));
  EXPECT_EQ(sorted[4001], Numbered(4000));
  // The second N4000.ZIP moves each later name up one place, so N8190.ZIP ends in slot 8191.
  EXPECT_EQ(sorted[8191], Numbered(8190));
}

TEST(SortCatalogue, LargestCatalogueOfEqualKeys) {
  // Each partition puts its pivot last: E1 .. En end as E2, E3, .., En, E1.
  const std::vector<std::string> names(8192, "SAME.ZIP");
  std::vector<int> expected;
  for (int n = 1; n < 8192; ++n) expected.push_back(n);
  expected.push_back(0);
  // With every key equal, both predicates answer true for any pair, so the two orders must give
  // the same positions.
  for (std::int32_t ext_before_name : {0, 1}) {
    Catalogue catalogue = MakeCatalogue(names);
    SortCatalogue(catalogue, ext_before_name);
    EXPECT_EQ(SlotOrigins(catalogue), expected);
    Catalogue plain = MakeCatalogue(names);
    plain.slots = PlainSorted(plain, ext_before_name);
    EXPECT_EQ(SlotOrigins(plain), expected);
  }
}

// Names drawn from a few short stems and extensions, so that many tie, with
// bytes of every range and keyed-equal long names among them.
std::string TiedName(std::mt19937& random) {
  static const char* const kStems[] = {"A", "B", "AB", "\x80", "\xE0", "ABCDEFGHIJK", "0"};
  static const char* const kExts[] = {"", ".ZIP", ".zip", ".TXT", ".\xA0", ".C.D"};
  std::string name = kStems[random() % std::size(kStems)];
  name += kExts[random() % std::size(kExts)];
  // Cuts the eleven-byte stem with any non-empty extension to the same twelve bytes,
  // "ABCDEFGHIJK.", which adds more equal names.
  if (name.size() > 12) name.resize(12);
  return name;
}

// Names of up to 12 random bytes (no zero byte); ties are rare.
std::string RandomName(std::mt19937& random) {
  std::string name;
  const std::size_t length = 1 + random() % 12;
  for (std::size_t n = 0; n < length; ++n) {
    name.push_back(static_cast<char>(1 + random() % 255));
  }
  return name;
}

// Where each slot's entry was added, as SlotOrigins gives it, for a larger
// catalogue.
std::vector<std::size_t> AddedPositions(const Catalogue& catalogue) {
  std::map<const FileEntry*, std::size_t> added;
  for (std::size_t n = 0; n < catalogue.AddedCount(); ++n) added[&catalogue.Added(n)] = n;
  std::vector<std::size_t> positions;
  // at() throws if a slot points to an entry that was not added to this catalogue, so a stray
  // pointer fails the test and is not given a position.
  for (const FileEntry* entry : catalogue.slots) positions.push_back(added.at(entry));
  return positions;
}

// Also with the scans' budget spent at once (the tree from the start), part
// way through, and never.
void ExpectSameAsPartitionSort(const std::vector<std::string>& names, const std::string& what) {
  // The assertions are fatal only to this helper. After a failure it returns, and the calling test
  // goes on with its next list.
  for (std::int32_t ext_before_name : {0, 1}) {
    Catalogue catalogue = MakeCatalogue(names);
    const std::vector<FileEntry*> plain = PlainSorted(catalogue, ext_before_name);
    SortCatalogue(catalogue, ext_before_name);
    ASSERT_EQ(catalogue.slots, plain) << what << ", ext_before_name " << ext_before_name;
    // Each catalogue below has entries of its own at other addresses, so the expected order is
    // carried over as positions, not pointers.
    const std::vector<std::size_t> expected = AddedPositions(catalogue);
    // For 256 names the budgets are 0, 128, 768 and SIZE_MAX. SortCatalogue's own, about 4 n log2
    // n, would be some 8192, so the middle two run out far sooner than in ordinary use.
    for (std::size_t budget : {std::size_t{0}, names.size() / 2, names.size() * 3, SIZE_MAX}) {
      Catalogue again = MakeCatalogue(names);
      SortCatalogueWithBudget(again, ext_before_name, budget);
      ASSERT_EQ(AddedPositions(again), expected)
          << what << ", ext_before_name " << ext_before_name << ", budget " << budget;
    }
  }
}

TEST(SortCatalogue, GivesTheOrderOfThePlainPartitionSort) {
  // The fixed seed gives the same lists on every run, so a reported round can be repeated. Adding
  // or removing a draw changes all the lists after it.
  std::mt19937 random(866);
  for (int round = 0; round < 300; ++round) {
    // Gives 0 to 299 names, so empty and single-entry catalogues can come up too.
    const std::size_t count = random() % 300;
    std::vector<std::string> tied;
    std::vector<std::string> untied;
    for (std::size_t n = 0; n < count; ++n) {
      tied.push_back(TiedName(random));
      untied.push_back(RandomName(random));
    }
    ExpectSameAsPartitionSort(tied, "ties, round " + std::to_string(round));
    ExpectSameAsPartitionSort(untied, "random, round " + std::to_string(round));

    // Ordered, reversed and nearly ordered input with and without ties.
    std::vector<std::string> ordered = tied;
    // Orders by the bytes of the whole name, not by the sort keys. A.ZIP before B.TXT is in order
    // here, yet the extension-first sort has to reverse them.
    std::sort(ordered.begin(), ordered.end());
    ExpectSameAsPartitionSort(ordered, "ordered ties, round " + std::to_string(round));
    std::reverse(ordered.begin(), ordered.end());
    ExpectSameAsPartitionSort(ordered, "reversed ties, round " + std::to_string(round));
    std::vector<std::string> nearly = untied;
    std::sort(nearly.begin(), nearly.end());
    // Keeps the remainders below from dividing by zero when the list is empty, and leaves very
    // short lists simply ordered.
    if (nearly.size() > 3) {
      // Copies one name over another, which usually puts a single tie into a list that otherwise
      // has few; the swap after it moves two names out of order. Either may draw the same position
      // twice and change nothing.
      nearly[random() % nearly.size()] = nearly[random() % nearly.size()];
      std::swap(nearly[random() % nearly.size()], nearly[random() % nearly.size()]);
    }
    ExpectSameAsPartitionSort(nearly, "nearly ordered, round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace tabulon
