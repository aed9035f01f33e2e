// The audit against a run of tabulon on random areas of the in-memory
// platform: the files the audit finds are the ones the run catalogues and
// writes, and the listed files it counts as excluded or missing are exactly
// the ones the run leaves out, as the generator of each area knows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "audit/area_audit.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "platform/text_file.h"
#include "tabulon/run_tabulon.h"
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

// What the generator knows of the listing lines of FILES.BBS, by the name
// each writes (at most 12 bytes).
struct Truth {
  std::vector<std::string> found, excluded, missing;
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
    for (int d = 0, count = Pick(1, 3); d < count; ++d) {
      std::string directory = "/srv/d" + std::to_string(d);
      directories.push_back(directory);
      if (Chance(10)) continue;  // a directory that does not exist
      platform.AddFile(directory, "EXTRA" + std::to_string(d) + ".DAT");
      std::set<std::string> stored;  // each stored name once in a directory
      for (const PoolName& name : Pool()) {
        for (int entries = Pick(0, 2); entries > 0; --entries) {
          const std::string& form = OneOf(name.stored);
          if (!stored.insert(form).second) continue;
          if (Chance(15)) {
            platform.AddDirectory(directory, form);
          } else {
            platform.AddFile(directory, form, "data");
            present.insert(name.name);
          }
        }
      }
    }
    std::set<std::string> left_out;
    std::string control = "; random\r\n";
    for (const Mask& mask : Masks()) {
      if (!Chance(40)) continue;
      control += "ExcludeFile " + std::string(mask.mask) + "\r\n";
      left_out.insert(mask.leaves_out.begin(), mask.leaves_out.end());
    }
    const std::vector<std::string> sequences = {" >", "+", "   |"};
    const std::string sequence = OneOf(sequences);
    control += "LongDescSequence \"" + sequence + "\"\r\n";
    control += "MaxDescLines " + std::to_string(Pick(0, 4)) + "\r\n";
    platform.SetFile("/opt/bbs/tabulon.ctl", control);

    Truth truth;
    std::string files_bbs;
    for (int line = 0, count = Pick(0, 40); line < count; ++line) {
      int kind = Pick(0, 9);
      if (kind == 0) {
        files_bbs += Chance(50) ? "; a comment\r\n" : "------------------------\r\n";
        continue;
      }
      if (kind == 1) {
        files_bbs += "\r\n";
        continue;
      }
      std::string written;
      if (kind == 2) {
        written = "NOWHERE" + std::to_string(Pick(0, 9)) + ".ZIP";
        truth.missing.push_back(written);
      } else if (kind == 3) {
        written = "../ARC.ZIP";
        truth.missing.push_back(written);
      } else {
        const PoolName& name = Pool()[static_cast<std::size_t>(Pick(0, 6))];
        written = OneOf(name.listed);
        std::string looked_up = written.substr(0, 12);
        if (present.count(name.name) == 0) {
          truth.missing.push_back(looked_up);
        } else if (left_out.count(name.name) != 0) {
          truth.excluded.push_back(looked_up);
        } else {
          truth.found.push_back(looked_up);
        }
      }
      // The name padded to 12 and a blank, or a description that starts
      // early.
      std::string pad = written.size() < 12 && Chance(80) ? std::string(13 - written.size(), ' ')
                                                          : (Chance(50) ? " " : "\t");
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
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The names of the listed lines the audit gave that outcome.
std::vector<std::string> Names(const AreaReport& report, FilesBbsLine::Outcome outcome) {
  std::vector<std::string> names;
  for (const ListedLine& line : report.listed) {
    if (line.outcome == outcome) names.push_back(line.name);
  }
  return Sorted(names);
}

TEST(AuditAgainstTheRun, AgreesOnRandomAreas) {
  std::mt19937 random(1416);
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
    for (const ListedLine& line : report.listed) {
      told += std::to_string(line.line) + " " + line.name + " " +
              std::to_string(static_cast<int>(line.outcome)) + "\n";
    }
    SCOPED_TRACE(told);

    int status = RunTabulon({"@/srv/area.lst"}, platform);
    std::vector<std::string> written;
    if (truth.found.empty()) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(platform.console.find("\xC0 no matching files found !\n"), std::string::npos);
    } else {
      EXPECT_EQ(status, 0) << platform.console;
      EXPECT_NE(
          platform.console.find("\xC0 " + std::to_string(truth.found.size()) + " file(s) found\n"),
          std::string::npos)
          << platform.console;
      const std::string name_list = TextModeContents(platform.Contents("/srv/out/AREA.nmf"));
      LineReader reader(name_list);
      std::string_view line;
      while (reader.Next(line)) written.emplace_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(report.counts.found, truth.found.size());
    EXPECT_EQ(report.catalogued, truth.found.size());
    EXPECT_EQ(Sorted(written), Sorted(truth.found));
    EXPECT_EQ(Names(report, FilesBbsLine::Outcome::kEntry), Sorted(truth.found));
    EXPECT_EQ(Names(report, FilesBbsLine::Outcome::kExcluded), Sorted(truth.excluded));
    EXPECT_EQ(Names(report, FilesBbsLine::Outcome::kNotFound), Sorted(truth.missing));
    EXPECT_EQ(report.counts.excluded, truth.excluded.size());
    EXPECT_EQ(report.counts.missing, truth.missing.size());
  }
}

}  // namespace
}  // namespace tabulon
