/*
 * Runs the name classification over a table of accepted and refused member names, and checks how a
 * message is masked and cut.
 */
#include "archive/description_name.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(DescriptionNameTest, TakesTheTwoNamesInAnyCaseAtTheTopLevelOnly) {
  struct Case {
    const char* member;
    DescriptionName name;
  };
  // The refused names include near misses: a trailing '/' or blank is not trimmed, ".." and a
  // drive letter are not resolved, and 0xC9, a byte outside ASCII, does not pass for the
  // underscore.
  const Case cases[] = {
      {"FILE_ID.DIZ", DescriptionName::kFileIdDiz},
      {"file_id.diz", DescriptionName::kFileIdDiz},
      {"File_Id.Diz", DescriptionName::kFileIdDiz},
      {"./FILE_ID.DIZ", DescriptionName::kFileIdDiz},
      {"././DESC.SDI", DescriptionName::kDescSdi},
      {"desc.sdi", DescriptionName::kDescSdi},
      {"sub/FILE_ID.DIZ", DescriptionName::kOther},
      {"sub\\FILE_ID.DIZ", DescriptionName::kOther},
      {"../FILE_ID.DIZ", DescriptionName::kOther},
      {"..\\FILE_ID.DIZ", DescriptionName::kOther},
      {"/FILE_ID.DIZ", DescriptionName::kOther},
      {"C:FILE_ID.DIZ", DescriptionName::kOther},
      {"C:\\FILE_ID.DIZ", DescriptionName::kOther},
      {"FILE_ID.DIZ/", DescriptionName::kOther},
      {"FILE_ID.DIZ ", DescriptionName::kOther},
      {"FILE_ID.DI", DescriptionName::kOther},
      {"FILE\xC9ID.DIZ", DescriptionName::kOther},
      {".", DescriptionName::kOther},
      {"", DescriptionName::kOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescriptionNameOf(c.member), c.name) << c.member;
  }
}

TEST(DescriptionNameTest, PrintableMessageMasksOtherBytesAndCuts) {
  // 0x7F is the edge of the printable range: it is masked like 0x01 and 0xE0, one '?' for each
  // byte, so the length stays the same.
  EXPECT_EQ(PrintableMessage("bad \x01name\xE0\x7F.", 100), "bad ?name??.");
  // The cut falls after four bytes and adds no mark of its own.
  EXPECT_EQ(PrintableMessage("abcdef", 4), "abcd");
}

}  // namespace
}  // namespace tabulon
