#include "catalogue/wildcard_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/name_fold.h"
#include "base/text_match.h"

namespace tabulon {
namespace {

// The entries whose stored or transcoded name matches mask, by matching
// every one: what the index must never miss.
std::vector<std::uint32_t> PlainMatches(const std::vector<EntryNames>& names,
                                        std::string_view mask) {
  std::vector<std::uint32_t> matches;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (MatchWildcardWith(names[i].Stored(), mask, kNameFold) ||
        (!names[i].Transcoded().empty() &&
         MatchWildcardWith(names[i].Transcoded(), mask, kNameFold))) {
      matches.push_back(static_cast<std::uint32_t>(i));
    }
  }
  return matches;
}

// Holds the bytes that the views of names show.
struct Area {
  std::vector<std::string> stored;
  std::vector<std::string> transcoded;
  TextArena texts;
  std::vector<EntryNames> names;

  void Add(std::string name, std::string other = "") {
    stored.push_back(std::move(name));
    transcoded.push_back(std::move(other));
  }
  const std::vector<EntryNames>& Names() {
    for (std::size_t i = names.size(); i < stored.size(); ++i) {
      names.push_back(EntryNames::Keep(texts, stored[i], transcoded[i], {}));
    }
    return names;
  }
};

TEST(WildcardIndex, OffersNoCandidatesForAMaskWithoutAFixedByteNearAnEnd) {
  Area area;
  area.Add("A.ZIP");
  WildcardIndex index(area.Names());
  for (const char* mask : {"*", "**", "*.*", "?*", "*?", "*X*", "???", "?*.*?", "*.?*"}) {
    EXPECT_FALSE(index.Candidates(mask)) << mask;
  }
  // A fixed byte 8 bytes or more from either end is out of the index's
  // reach.
  EXPECT_FALSE(index.Candidates("????????X*"));
  EXPECT_TRUE(index.Candidates("???????X*"));
  EXPECT_FALSE(index.Candidates("*X????????"));
  EXPECT_TRUE(index.Candidates("*X???????"));
}

TEST(WildcardIndex, TakesTheFewestCandidatesOfTheMasksFixedPlaces) {
  // 3000 names, a third of them .ZIP; only two begin with QX.
  Area area;
  for (int i = 0; i < 3000; ++i) {
    std::string base = "F" + std::to_string(100000 + i);
    area.Add(base + (i % 3 == 0 ? ".ZIP" : ".ARJ"));
  }
  area.Add("QX1.ZIP");
  area.Add("qx2.zip");
  const std::vector<EntryNames>& names = area.Names();
  WildcardIndex index(names);
  // A few candidates: up to about the count at which the index looks no
  // further.
  constexpr std::size_t kFew = 8;
  struct Case {
    const char* mask;
    std::size_t most;  // candidates at most
  } cases[] = {
      {"QX*.ZIP", kFew},      // the head, not the common tail
      {"*.ZIP", 1200},        // only the tail
      {"*.Q17", kFew},        // a tail no name has
      {"F100007.*", kFew},    // README.*: where the names differ, not their common start
      {"F1?0007.*", kFew},    // F?LE.*: the run after the "?"
      {"F100007.ARJ", kFew},  // no wildcard at all
      {"F?00007.*", kFew},    // a "?" second: the keys of every bucket of the first byte
      {"?X1.*", kFew},        // a "?" first: the buckets of the second byte
      {"??2*", kFew},         // both: every key
  };
  for (const Case& c : cases) {
    std::optional<std::span<const std::uint32_t>> candidates = index.Candidates(c.mask);
    ASSERT_TRUE(candidates) << c.mask;
    EXPECT_LE(candidates->size(), c.most) << c.mask;
    std::vector<std::uint32_t> offered(candidates->begin(), candidates->end());
    for (std::uint32_t match : PlainMatches(names, c.mask)) {
      EXPECT_TRUE(std::binary_search(offered.begin(), offered.end(), match)) << c.mask;
    }
  }
  EXPECT_EQ(PlainMatches(names, "QX*.ZIP").size(), 2u);
}

TEST(WildcardIndex, NeverMissesAnEntryThatThePlainWalkMatches) {
  std::mt19937 random(2866);
  // Latin and Cyrillic letters of both cases, H and Н, dots, digits, and
  // the bytes on either side of a-z and of A-Z, which fold to nothing else.
  const std::vector<std::string> pieces = {"a",    "A",    "b",    "B",    "z", ".",    ".",    "1",
                                           "\x8E", "\xAE", "\xF0", "\xF1", "H", "\x8D", "\xE0", "-",
                                           "`",    "{",    "@",    "[",    "Z", "y"};
  auto random_name = [&](std::size_t low, std::size_t high) {
    std::string name;
    for (std::size_t n = low + random() % (high - low + 1); n > 0; --n) {
      name += pieces[random() % pieces.size()];
    }
    return name;
  };
  // A mask made from a name: some bytes become "?", some runs "*".
  auto mask_of = [&](const std::string& name) {
    std::string mask;
    for (std::size_t i = 0; i < name.size(); ++i) {
      unsigned roll = random() % 10;
      if (roll == 0) {
        mask += '?';
      } else if (roll == 1) {
        mask += '*';
        i += random() % 4;
      } else {
        mask += name[i];
      }
    }
    return mask;
  };
  for (int round = 0; round < 60; ++round) {
    Area area;
    std::size_t count = 1 + random() % 400;
    for (std::size_t i = 0; i < count; ++i) {
      std::string name = random_name(1, 16);
      area.Add(name, random() % 6 == 0 ? random_name(1, 14) : "");
    }
    const std::vector<EntryNames>& names = area.Names();
    WildcardIndex index(names);
    for (int probe = 0; probe < 80; ++probe) {
      std::string mask = probe % 3 == 0 ? random_name(1, 8) + "*" + random_name(0, 4)
                                        : mask_of(area.stored[random() % count]);
      if (probe % 7 == 0) mask = FoldName(mask);
      std::optional<std::span<const std::uint32_t>> candidates = index.Candidates(mask);
      if (!candidates) continue;
      std::vector<std::uint32_t> offered(candidates->begin(), candidates->end());
      ASSERT_TRUE(std::is_sorted(offered.begin(), offered.end()));
      ASSERT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end());
      for (std::uint32_t match : PlainMatches(names, mask)) {
        ASSERT_TRUE(std::binary_search(offered.begin(), offered.end(), match))
            << "round " << round << " mask " << mask << " misses " << area.stored[match];
      }
    }
  }
}

}  // namespace
}  // namespace tabulon
