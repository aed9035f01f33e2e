/*
 * Checks the name conversions and path rules with literal inputs, touching no file or console.
 * Expected values are spelled as escapes, so they do not depend on the encoding of the source. The
 * conversions are tested one way, then as a round trip, and the device names are tested with
 * matches as well as near misses.
 */
#include "platform/wide_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

TEST(PathToUtf16, ReadsEachPartAsUtf8OrCodePage866) {
  struct Case {
    const char* path;
    std::u16string utf16;
  } cases[] = {
      {"C:\\BBS/AREA1.LST", u"C:\\BBS/AREA1.LST"},
      // ФАЙЛЫ in code page 866 and in UTF-8.
      {"C:\\\x94\x80\x89\x8B\x9B\\x", u"C:\\\u0424\u0410\u0419\u041B\u042B\\x"},
      {"C:\\\xD0\xA4\xD0\x90\xD0\x99\xD0\x9B\xD0\xAB\\x", u"C:\\\u0424\u0410\u0419\u041B\u042B\\x"},
      // A folder in code page 866 joined with a stored name in UTF-8: отчёт.
      {"\x94\x80\x89\x8B\x9B/\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt",
       u"\u0424\u0410\u0419\u041B\u042B/\u043E\u0442\u0447\u0451\u0442.txt"},
      // A box-drawing corner and a cut UTF-8 sequence are no UTF-8.
      {"\xC0 x", u"\u2514 x"},
      {"\xD0\xA4\xD0", u"\u2568\u0434\u2568"},
      // Beyond the basic plane: a surrogate pair.
      {"\xF0\x9F\x93\x81", u"\U0001F4C1"},
      {"", u""},
      {"\\\\", u"\\\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathToUtf16(c.path), c.utf16) << c.path;
}

// The names hold characters that code page 866 lacks, such as U+20AC, so they survive only if the
// part is read as UTF-8. The last one also has an ASCII part after its separator, which takes the
// other branch.
TEST(PathToUtf16, GivesBackTheUtf16NameThatUtf16ToUtf8Gave) {
  for (std::u16string name :
       {u"\u041E\u0442\u0447\u0451\u0442.txt", u"caf\u00E9 \u20AC.zip", u"\U0001F4C1 a/b"}) {
    std::optional<std::string> utf8 = Utf16ToUtf8(name);
    ASSERT_TRUE(utf8.has_value());
    EXPECT_EQ(PathToUtf16(*utf8), name);
  }
}

// The expected literals are split before "b" because a hex escape would otherwise take it as one
// more digit.
TEST(Utf16ToUtf8, RefusesALoneSurrogateOrShowsItAsReplacement) {
  EXPECT_EQ(Utf16ToUtf8(u"\u0410b\U0001F4C1"),
            "\xD0\x90"
            "b\xF0\x9F\x93\x81");
  // Built from numbers, since a universal character name cannot stand for a surrogate. Here an
  // ordinary unit follows the high surrogate; in the next string the low one stands alone.
  const std::u16string lone_high = {u'a', 0xD800, u'b'};
  const std::u16string lone_low = {0xDC00};
  EXPECT_EQ(Utf16ToUtf8(lone_high), std::nullopt);
  EXPECT_EQ(Utf16ToUtf8(lone_low), std::nullopt);
  EXPECT_EQ(Utf16ToUtf8Lossy(lone_high),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8Lossy(lone_low), "\xEF\xBF\xBD");
}

TEST(ConsoleText, BecomesUtf16ForARealConsole) {
  EXPECT_EQ(Cp866ToUtf16("\xC0 3 file(s)\n\x8E\x92"), u"\u2514 3 file(s)\n\u041E\u0422");
  EXPECT_EQ(Utf8ToUtf16Lossy("\xE2\x94\x94 ok\n"), u"\u2514 ok\n");
  // 0xC0 starts no valid sequence, and 0xE2 0x94 lacks its third byte, so the three bytes give
  // three replacements.
  EXPECT_EQ(Utf8ToUtf16Lossy("a\xC0\xE2\x94"), u"a\uFFFD\uFFFD\uFFFD");
}

TEST(IsReservedDeviceName, KnowsTheDevicesWithOrWithoutAnExtension) {
  for (std::u16string_view path :
       {u"CON", u"con", u"NUL.txt", u"C:\\BBS\\AUX.nmf", u"lpt1", u"COM9.dsk", u"COM0",
        u"COM\u00B9", u"LPT\u00B3.x", u"CONOUT$", u"conin$", u"nul ", u"NUL .x", u"C:NUL",
        u"dir/Prn.tar.gz", u"CON:"}) {
    // The path is narrowed unit by unit just for the failure message.
    EXPECT_TRUE(IsReservedDeviceName(path)) << std::string(path.begin(), path.end());
  }
  // Near misses: a longer or shorter name, a device name as a folder or an extension, U+00B4 just
  // past the superscript three, and paths whose last part is empty.
  for (std::u16string_view path :
       {u"CONSOLE", u"COM10", u"COM", u"LPT", u"NULL.TXT", u"XCON", u"CON\\file", u"C:\\CON\\AREA",
        u"", u"AREA.CON", u"COM\u00B4", u"C:\\"}) {
    EXPECT_FALSE(IsReservedDeviceName(path)) << std::string(path.begin(), path.end());
  }
}

TEST(ExtendedLengthPath, PrefixesDrivesAndSharesOnly) {
  EXPECT_EQ(ExtendedLengthPath(u"C:\\A\\B.TXT"), u"\\\\?\\C:\\A\\B.TXT");
  EXPECT_EQ(ExtendedLengthPath(u"\\\\server\\share\\A"), u"\\\\?\\UNC\\server\\share\\A");
  // Paths that already carry a prefix must come back unchanged, though they too start with two
  // backslashes like a share.
  EXPECT_EQ(ExtendedLengthPath(u"\\\\?\\C:\\A"), u"\\\\?\\C:\\A");
  EXPECT_EQ(ExtendedLengthPath(u"\\\\.\\pipe\\x"), u"\\\\.\\pipe\\x");
}

}  // namespace
}  // namespace tabulon
