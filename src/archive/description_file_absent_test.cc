/*
 * Checks that the stub readers give one fixed answer for a path and for bytes alike, and that the
 * path is never opened: the platform's reads stay empty even though the file set there is a
 * complete, empty zip.
 */
#include <gtest/gtest.h>

#include "archive/description_file.h"
#include "archive/description_unpacker.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

TEST(DescriptionFileAbsentTest, ABuildWithoutLibarchiveReadsNoArchive) {
  EXPECT_FALSE(ArchivesInBuild());
  FakePlatform platform;
  platform.SetFile("a.zip", "PK\x05\x06" + std::string(18, '\0'));
  std::unique_ptr<DescriptionUnpacker> unpacker = MakeSystemUnpacker();
  DescriptionFile file = ReadDescriptionFile(platform, "a.zip", *unpacker, {});
  EXPECT_EQ(file.outcome, DescriptionOutcome::kNotInBuild);
  EXPECT_EQ(file.reason, "archives are not read in this build");
  EXPECT_EQ(ReadDescriptionFromBytes("\x60\xEA\x29\x00", {}).outcome,
            DescriptionOutcome::kNotInBuild);
  EXPECT_TRUE(platform.reads.empty());
}

}  // namespace
}  // namespace tabulon
