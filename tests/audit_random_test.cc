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
#include "support/random_area.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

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
