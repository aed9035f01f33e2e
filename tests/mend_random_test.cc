// The mend against runs of tabulon on random areas of the in-memory
// platform: a mended list reads to the same catalogue names in the same
// order, and every description line the run wrote before is still there in
// what it writes from the mended list (moved to its place, continued,
// wrapped onto continuation lines, or in code page 866 where it was
// UTF-8); a second mend changes nothing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp866_unicode.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "mending/area_mend.h"
#include "platform/text_file.h"
#include "run/run_tabulon.h"
#include "set/set_listing.h"
#include "set/visible_text.h"
#include "support/random_area.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

// ПРИВЕТ in UTF-8.
constexpr char kUtf8Word[] = "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2";

// Lengthens some lines past DescLineLen and puts UTF-8 into others.
std::string Roughened(const std::string& files_bbs, std::mt19937& random) {
  std::string out;
  const std::string text_mode = TextModeContents(files_bbs);
  LineReader reader(text_mode);
  std::string_view line;
  while (reader.Next(line)) {
    std::string text(line);
    const int pick = std::uniform_int_distribution<int>(0, 9)(random);
    if (!text.empty() && text[0] != ';' && text[0] != '-') {
      if (pick < 3) text += " and a tail of words that goes past the width of the line";
      if (pick == 3) text += std::string(" ") + kUtf8Word + " " + kUtf8Word;
    }
    out += text + "\r\n";
  }
  return out;
}

struct Entry {
  std::string name;
  std::vector<std::string> lines;  // visible text
};

std::vector<Entry> EntriesWritten(FakePlatform& platform) {
  std::vector<Entry> entries;
  if (RunTabulon({"@/srv/area.lst"}, platform) != 0) return entries;
  const SetListing listing = ReadSetListing(SetBytes{platform.Contents("/srv/out/AREA.nmf"),
                                                     platform.Contents("/srv/out/AREA.str"),
                                                     platform.Contents("/srv/out/AREA.dsk")});
  for (const ListedFile& file : listing.files) {
    Entry entry{file.name, {}};
    for (const std::string& line : file.lines) entry.lines.push_back(VisibleText(line));
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char byte : text) {
    if (byte != ' ' && byte != '\t') out.push_back(byte);
  }
  return out;
}

// A line as it reads after the mend: its UTF-8 (up to where the width cut
// it) in code page 866.
std::string AsMended(const std::string& line) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t length = Utf8SequenceLength(std::string_view(line).substr(at));
    if (length > 1) {
      std::optional<std::string> byte = Utf8ToCp866(line.substr(at, length));
      if (byte) {
        out += *byte;
        at += length;
        continue;
      }
    }
    // A sequence the width cut in two, at the end of the line, is dropped.
    if (length == 0 && static_cast<unsigned char>(line[at]) >= 0xC0 && line.size() - at < 4) {
      bool continued = true;
      for (std::size_t i = at + 1; i < line.size(); ++i) {
        continued &= (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
      }
      if (continued) break;
    }
    out.push_back(line[at]);
    ++at;
  }
  return out;
}

TEST(MendAgainstTheRun, KeepsTheCatalogueAndEveryDescriptionLine) {
  std::mt19937 random(2805);
  int mended = 0;
  for (int round = 0; round < 300; ++round) {
    FakePlatform platform;
    RandomArea(random).Build(platform);
    platform.SetFile("/srv/FILES.BBS", Roughened(platform.Contents("/srv/FILES.BBS"), random));
    const std::string before = platform.Contents("/srv/FILES.BBS");
    SCOPED_TRACE("round " + std::to_string(round) + "\n" +
                 platform.Contents("/opt/bbs/tabulon.ctl") + before);
    Settings settings;
    {
      OpenedInput control_file = platform.OpenInput("/opt/bbs/tabulon.ctl");
      ASSERT_TRUE(ReadControlFile(control_file.file.get(), settings, [](std::string_view) {}));
    }
    const PathNames names =
        ParsePathNamesList(TextModeContents(platform.Contents("/srv/area.lst")));
    const std::vector<Entry> old_entries = EntriesWritten(platform);
    const AreaMend mend = MendArea(names, settings, platform, MendClassSet::Defaults());
    ASSERT_FALSE(mend.error);
    if (mend.Changed()) ++mended;
    platform.SetFile("/srv/FILES.BBS", mend.MendedBytes());
    const std::vector<Entry> new_entries = EntriesWritten(platform);
    SCOPED_TRACE(mend.MendedBytes());

    bool cut_left = false;
    for (const Unmended& place : mend.unmended) cut_left |= place.id == MendClass::kCut;
    ASSERT_EQ(new_entries.size(), old_entries.size());
    for (std::size_t i = 0; i < old_entries.size(); ++i) {
      EXPECT_EQ(new_entries[i].name, old_entries[i].name);
      std::string joined;
      for (const std::string& line : new_entries[i].lines) joined += WithoutBlanks(line);
      std::size_t at = 0;
      for (const std::string& line : old_entries[i].lines) {
        std::string wanted = WithoutBlanks(AsMended(line));
        std::size_t found = joined.find(wanted, at);
        // A description moved to its place that cannot be wrapped (the
        // mend tells it cannot) loses at its end what it gains at its
        // start: at most the 12 bytes it moved.
        for (int shorter = 0;
             found == std::string::npos && cut_left && shorter < 12 && !wanted.empty(); ++shorter) {
          wanted.pop_back();
          found = joined.find(wanted, at);
        }
        ASSERT_NE(found, std::string::npos) << old_entries[i].name << ": " << line;
        at = found + wanted.size();
      }
      EXPECT_GE(new_entries[i].lines.size(), old_entries[i].lines.size());
    }
    const AreaMend again = MendText(names, settings, platform, MendClassSet::Defaults(),
                                    mend.files_bbs, mend.MendedBytes());
    EXPECT_FALSE(again.Changed()) << again.MendedBytes();
  }
  // Most rounds had something to mend.
  EXPECT_GT(mended, 200);
}

}  // namespace
}  // namespace tabulon
