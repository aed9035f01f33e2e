/*
 * Feeds UnpackerFormOf short byte strings that match or narrowly miss each form's mark, and checks
 * the report that NeedsUnar gives for each form.
 */
#include "archive/description_unpacker.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

TEST(DescriptionUnpackerTest, TellsUnarsFormsByTheirFirstBytes) {
  struct Case {
    std::string bytes;
    std::optional<UnpackerForm> form;
  };
  // The lengths are given because the bytes hold NULs, at which a plain literal would end. The ARC
  // literals are split after the method byte, since "\x08F" would read as the one byte 0x8F. Sizes
  // are little-endian: 0x29 0x00 is 41, within the ARJ limit, but 0x29 0x0B is 0x0B29, or 2857,
  // above 2600. Method 0x1F is 31, above ARC's 20, and the ZOO miss differs in the mark's last
  // byte.
  const Case cases[] = {
      {std::string("\x60\xEA\x29\x00\x1E\x0B\x01\x02", 8), UnpackerForm::kArj},
      {std::string("\x60\xEA\x00\x00", 4), std::nullopt},  // a header of no size
      {std::string("\x60\xEA\x29\x0B", 4), std::nullopt},  // larger than 2600
      {std::string("\x60\xEA", 2), std::nullopt},
      {std::string("\x1A\x08"
                   "FILE.TXT\0\0\0\0\0\x10\0",
                   17),
       UnpackerForm::kArc},
      {std::string("\x1A\x02"
                   "\xE4\xA0\xA9\xAB.TXT\0",
                   11) +
           std::string(6, '\0'),
       UnpackerForm::kArc},
      {std::string("\x1A\x00"
                   "FILE.TXT\0\0\0\0\0\0\0",
                   17),
       std::nullopt},  // its end
      {std::string("\x1A\x1F"
                   "FILE.TXT\0\0\0\0\0\0\0",
                   17),
       std::nullopt},
      {std::string("\x1A\x08"
                   "FILE NAME.TX\0\0",
                   16),
       std::nullopt},
      {std::string("\x1A\x08"
                   "ABCDEFGHIJKLMNOP",
                   18),
       std::nullopt},  // no NUL
      {std::string("ZOO 2.10 Archive.\x1A\0\0\xDC\xA7\xC4\xFD\x22\0\0\0", 28), UnpackerForm::kZoo},
      {std::string("ZOO 2.10 Archive.\x1A\0\0\xDC\xA7\xC4\xFC\x22\0\0\0", 28), std::nullopt},
      {"PK\x03\x04", std::nullopt},
      {"Hello, world\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    // PrintToString escapes NULs and control bytes, so a failing case can be told from the output.
    EXPECT_EQ(UnpackerFormOf(c.bytes), c.form) << ::testing::PrintToString(c.bytes);
  }
}

TEST(DescriptionUnpackerTest, WithoutUnarEachFormSaysWhatToInstall) {
  EXPECT_EQ(NeedsUnar(UnpackerForm::kArj).reason,
            "ARJ archive: install unar to read its FILE_ID.DIZ");
  EXPECT_EQ(NeedsUnar(UnpackerForm::kArc).reason,
            "ARC archive: install unar to read its FILE_ID.DIZ");
  EXPECT_EQ(NeedsUnar(UnpackerForm::kZoo).reason,
            "ZOO archive: install unar to read its FILE_ID.DIZ");
  // The outcome does not depend on the form, so one form is enough here.
  EXPECT_EQ(NeedsUnar(UnpackerForm::kZoo).outcome, DescriptionOutcome::kNeedsUnar);
}

}  // namespace
}  // namespace tabulon
