// The audit against a run of tabulon on random areas of the in-memory
// platform: the files the audit finds are the ones the run catalogues and
// writes, the listed files it counts as excluded or missing are exactly
// the ones the run leaves out, as the generator of each area knows them,
// the file that each wildcard line takes is the one in the run's set, and
// the files on disk that it counts as unlisted are those that no name
// matches and no line takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "findings/area_audit.h"
#include "platform/text_file.h"
#include "run/run_tabulon.h"
#include "set/set_listing.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

// A name of the pool: its code page 866 form in capitals, the forms a
// directory may store it in, and the forms FILES.BBS may list it in.
struct PoolName {
  std::string name;
  std::vector<std::string> stored;
  std::vector<std::string> listed;
};

const std::vector<PoolName>& Pool() {
  static const std::vector<PoolName> pool = {
      {"ARC.ZIP", {"ARC.ZIP", "arc.zip"}, {"ARC.ZIP", "arc.zip", "Arc.Zip"}},
      {"GAME.EXE", {"GAME.EXE", "game.exe"}, {"GAME.EXE", "game.exe"}},
      {"TOOL.BAK", {"TOOL.BAK"}, {"TOOL.BAK", "tool.bak"}},
      {"OLD.TMP", {"OLD.TMP", "old.tmp"}, {"OLD.TMP"}},
      {"README", {"README", "readme"}, {"README", "ReadMe"}},
      {"LONGFILENAME", {"LONGFILENAME"}, {"LONGFILENAME", "LONGFILENAME.TXT"}},
      // ПРОГ.ZIP: code page 866 in capitals and small letters, and UTF-8.
      {"\x8F\x90\x8E\x83.ZIP",
       {"\x8F\x90\x8E\x83.ZIP", "\xAF\xE0\xAE\xA3.zip", "\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93.ZIP"},
       {"\x8F\x90\x8E\x83.ZIP", "\xAF\xE0\xAE\xA3.ZIP"}},
  };
  return pool;
}

// The masks a round may choose, and which pool names each leaves out, told
// by hand.
struct Mask {
  const char* mask;
  std::set<std::string> leaves_out;
};
const std::vector<Mask>& Masks() {
  static const std::vector<Mask> masks = {
      {"*.BAK", {"TOOL.BAK"}},
      {"*.tmp", {"OLD.TMP"}},
      {"GAME.EXE", {"GAME.EXE"}},
      {"*.zip", {"ARC.ZIP", "\x8F\x90\x8E\x83.ZIP"}},
  };
  return masks;
}

// The wildcard lines a round may write.
const std::vector<std::string>& WildcardLines() {
  static const std::vector<std::string> masks = {"*.ZIP",   "*.*",     "?AME.EXE",   "ARC.*",
                                                 "*.bak",   "README*", "EXTRA?.DAT", "*.DAT",
                                                 "NONE*.X", "*"};
  return masks;
}

// What the generator knows of the listing lines of FILES.BBS, by the name
// each writes (at most 12 bytes); of the wildcard lines only which they are.
struct Truth {
  std::vector<std::string> found, excluded, missing, headings;
  std::vector<std::string> masks;
  // The names that the plain listing lines write.
  std::vector<std::string> plain;
  // The masks of the control file.
  std::vector<std::string> exclusions;
  // Every file stored in an existing directory: its size, which no other
  // has, and whether the masks leave it out or a plain line names it.
  struct Stored {
    std::size_t size;
    bool excluded;
    std::string pool_name;  // empty for a file of no pool name
  };
  std::vector<Stored> stored;
  std::set<std::string> named;  // the pool names of the plain lines
};

class RandomArea {
 public:
  explicit RandomArea(std::mt19937& random) : random_(random) {}

  // Fills platform with an area and returns what a run makes of its lines.
  Truth Build(FakePlatform& platform) {
    platform.executable_path = "/opt/bbs/tabulon";
    platform.AddDirectory("/srv", "out");
    std::vector<std::string> directories;
    std::set<std::string> present;  // pool names stored as a file in an existing directory
    // Each file its own size, so that the set tells which file an entry is.
    std::size_t size = 0;
    for (int d = 0, count = Pick(1, 3); d < count; ++d) {
      std::string directory = "/srv/d" + std::to_string(d);
      directories.push_back(directory);
      if (Chance(10)) continue;  // a directory that does not exist
      platform.AddFile(directory, "EXTRA" + std::to_string(d) + ".DAT", std::string(++size, 'x'));
      stored_.push_back({size, false, ""});
      std::set<std::string> stored;  // each stored name once in a directory
      for (const PoolName& name : Pool()) {
        for (int entries = Pick(0, 2); entries > 0; --entries) {
          const std::string& form = OneOf(name.stored);
          if (!stored.insert(form).second) continue;
          if (Chance(15)) {
            platform.AddDirectory(directory, form);
          } else {
            platform.AddFile(directory, form, std::string(++size, 'x'));
            stored_.push_back({size, false, name.name});
            present.insert(name.name);
            if (name.name.find('.') == std::string::npos) dotless_files_ = true;
          }
        }
      }
    }
    std::set<std::string> left_out;
    Truth truth;
    truth.stored = stored_;
    std::string control = "; random\r\n";
    for (const Mask& mask : Masks()) {
      if (!Chance(40)) continue;
      control += "ExcludeFile " + std::string(mask.mask) + "\r\n";
      truth.exclusions.push_back(mask.mask);
      left_out.insert(mask.leaves_out.begin(), mask.leaves_out.end());
    }
    for (Truth::Stored& file : truth.stored) file.excluded = left_out.count(file.pool_name) != 0;
    const std::vector<std::string> sequences = {" >", "+", "   |"};
    const std::string sequence = OneOf(sequences);
    control += "LongDescSequence \"" + sequence + "\"\r\n";
    control += "MaxDescLines " + std::to_string(Pick(0, 4)) + "\r\n";
    platform.SetFile("/opt/bbs/tabulon.ctl", control);

    std::string files_bbs;
    for (int line = 0, count = Pick(0, 40); line < count; ++line) {
      int kind = Pick(0, 10);
      if (kind == 0) {
        files_bbs += Chance(50) ? "; a comment\r\n" : "------------------------\r\n";
        continue;
      }
      if (kind == 1) {
        files_bbs += "\r\n";
        continue;
      }
      std::string written;
      if (kind == 10) {
        // A mask: what it takes is the run's to tell.
        written = OneOf(WildcardLines());
        truth.masks.push_back(written);
        files_bbs += written + std::string(13 - written.size(), ' ') + "matched\r\n";
        continue;
      }
      const PoolName* pooled = nullptr;
      if (kind == 2) {
        written = "NOWHERE" + std::to_string(Pick(0, 9)) + ".ZIP";
      } else if (kind == 3) {
        written = "../ARC.ZIP";
      } else {
        pooled = &Pool()[static_cast<std::size_t>(Pick(0, 6))];
        written = OneOf(pooled->listed);
      }
      // The name padded to 12 and a blank, or a description that starts
      // early.
      const bool padded = written.size() < 12 && Chance(80);
      const std::string pad =
          padded ? std::string(13 - written.size(), ' ') : (Chance(50) ? " " : "\t");
      const std::string looked_up = written.substr(0, 12);
      if (pooled == nullptr) {
        truth.missing.push_back(written);
      } else {
        truth.plain.push_back(looked_up);
        truth.named.insert(pooled->name);
        // A word without a dot and one blank after it reads as prose where
        // every file has an extension.
        const bool prose = written.find('.') == std::string::npos && pad == " " && !dotless_files_;
        if (present.count(pooled->name) == 0) {
          (prose ? truth.headings : truth.missing).push_back(looked_up);
        } else if (left_out.count(pooled->name) != 0) {
          truth.excluded.push_back(looked_up);
        } else {
          truth.found.push_back(looked_up);
        }
      }
      files_bbs += written + pad + "about " + written + "\r\n";
      for (int more = Pick(0, 3); more > 0; --more) {
        const std::vector<std::string> prefixes = {sequence, sequence, " >",
                                                   "+",      "   |",   "             "};
        files_bbs += OneOf(prefixes) + "more text\r\n";
      }
    }
    platform.SetFile("/srv/FILES.BBS", files_bbs);
    std::string token;
    for (const std::string& directory : directories) {
      if (!token.empty()) token += '\xFF';
      token += directory;
    }
    platform.SetFile("/srv/area.lst", token + "\r\n/srv/out/AREA\r\n/srv/FILES.BBS\r\n");
    return truth;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  const std::string& OneOf(const std::vector<std::string>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }

  std::mt19937& random_;
  bool dotless_files_ = false;  // a file of the area has no extension
  std::vector<Truth::Stored> stored_;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

bool IsMask(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The names of the listed lines the audit gave that outcome, of the plain
// lines or of all.
std::vector<std::string> Names(const AreaReport& report, FilesBbsLine::Outcome outcome,
                               bool plain_only = true) {
  std::vector<std::string> names;
  for (const ListedLine& line : report.listed) {
    if (line.outcome == outcome && !(plain_only && IsMask(line.name))) {
      names.push_back(line.name);
    }
  }
  return Sorted(names);
}

// Each entry of the set as its name and the size its info line gives.
std::vector<std::string> EntriesOfTheSet(const FakePlatform& platform) {
  const std::string names = platform.Contents("/srv/out/AREA.nmf");
  const std::string pages = platform.Contents("/srv/out/AREA.str");
  const std::string descriptions = platform.Contents("/srv/out/AREA.dsk");
  std::vector<std::string> entries;
  for (const ListedFile& file : ReadSetListing(SetBytes{names, pages, descriptions}).files) {
    std::string size;
    if (file.info) {
      for (const ColouredByte& byte : ReadInfoPieces(*file.info).size) {
        if (byte.byte != ' ') size += static_cast<char>(byte.byte);
      }
    }
    entries.push_back(file.name + " " + size);
  }
  return Sorted(entries);
}

TEST(AuditAgainstTheRun, AgreesOnRandomAreas) {
  std::mt19937 random(1416);
  int masks_taking = 0;
  for (int round = 0; round < 500; ++round) {
    FakePlatform platform;
    Truth truth = RandomArea(random).Build(platform);
    SCOPED_TRACE("round " + std::to_string(round) + "\n" +
                 platform.Contents("/opt/bbs/tabulon.ctl") + platform.Contents("/srv/area.lst") +
                 platform.Contents("/srv/FILES.BBS"));

    Settings settings;
    {
      OpenedInput control_file = platform.OpenInput("/opt/bbs/tabulon.ctl");
      ASSERT_EQ(control_file.status, OpenedInput::Status::kOk);
      ASSERT_TRUE(ReadControlFile(control_file.file.get(), settings, [](std::string_view) {}));
    }
    PathNames names = ParsePathNamesList(TextModeContents(platform.Contents("/srv/area.lst")));
    AreaReport report = AuditArea(names, settings, platform);
    ASSERT_FALSE(report.error);
    std::string told;
    std::vector<std::string> taken;  // each found line as its name and its file's size
    for (const ListedLine& line : report.listed) {
      told += std::to_string(line.line) + " " + line.name + " " +
              std::to_string(static_cast<int>(line.outcome)) + " " + line.taken + "\n";
      if (line.outcome == FilesBbsLine::Outcome::kEntry) {
        taken.push_back(line.name + " " + std::to_string(platform.Contents(line.taken).size()));
        if (IsMask(line.name)) ++masks_taking;
      }
    }
    SCOPED_TRACE(told);

    int status = RunTabulon({"@/srv/area.lst"}, platform);
    std::vector<std::string> written;
    std::vector<std::string> entries;
    if (report.counts.found == 0) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(platform.console.find("\xC0 no matching files found !\n"), std::string::npos);
    } else {
      EXPECT_EQ(status, 0) << platform.console;
      EXPECT_NE(
          platform.console.find("\xC0 " + std::to_string(report.counts.found) + " file(s) found\n"),
          std::string::npos)
          << platform.console;
      const std::string name_list = TextModeContents(platform.Contents("/srv/out/AREA.nmf"));
      LineReader reader(name_list);
      std::string_view line;
      while (reader.Next(line)) written.emplace_back(line.substr(0, line.find(' ')));
      entries = EntriesOfTheSet(platform);
    }
    // The run's entries are the lines the audit found, each the file the
    // audit says it takes.
    EXPECT_EQ(report.catalogued, written.size());
    EXPECT_EQ(report.counts.found, written.size());
    EXPECT_EQ(Sorted(written), Names(report, FilesBbsLine::Outcome::kEntry, false));
    EXPECT_EQ(Sorted(taken), entries);
    // The plain lines as the generator knows them.
    EXPECT_EQ(Names(report, FilesBbsLine::Outcome::kEntry), Sorted(truth.found));
    EXPECT_EQ(Names(report, FilesBbsLine::Outcome::kExcluded), Sorted(truth.excluded));
    EXPECT_EQ(Names(report, FilesBbsLine::Outcome::kNotFound), Sorted(truth.missing));
    EXPECT_EQ(report.counts.headings, truth.headings.size());
    EXPECT_EQ(report.counts.Listed(), report.listed.size());
    // Unlisted: a file that the masks leave in, that no plain line names and
    // that no line takes, as the set's sizes tell.
    std::size_t unlisted = 0;
    for (const Truth::Stored& file : truth.stored) {
      const bool in_the_set =
          std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
            return entry.substr(entry.rfind(' ') + 1) == std::to_string(file.size);
          });
      if (!file.excluded && truth.named.count(file.pool_name) == 0 && !in_the_set) ++unlisted;
    }
    EXPECT_EQ(report.counts.unlisted, unlisted);
  }
  // The rounds took files through masks often enough to tell.
  EXPECT_GT(masks_taking, 300);
}

}  // namespace
}  // namespace tabulon
