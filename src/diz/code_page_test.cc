/*
 * Checks the way from raw description bytes to code page 866: guessing the page, converting from
 * it, and matching page names. The first test feeds each guess into the conversion; the others
 * take one step at a time. The Russian rows spell the same words in different pages, so they share
 * one expected line. Tests that need the guesser or iconv skip themselves in a build without it.
 */
#include "diz/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

// "Архиватор для DOS, версия 2.0" and a drawing "╔══╗ ░░▒▓█" in code page 866.
constexpr std::string_view kRussian =
    "\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 \xA4\xAB\xEF DOS, \xA2\xA5\xE0\xE1\xA8\xEF 2.0";
// Apart from the blank, these bytes lie in 0xB0 to 0xDF, where code pages 437 and 866 hold the
// same characters.
constexpr std::string_view kArt = "\xC9\xCD\xCD\xBB \xB0\xB0\xB1\xB2\xDB";

struct PageCase {
  std::string text;
  DizCodePage page;
  std::string cp866;
};

TEST(CodePageTest, FindsEachPageAndConvertsTo866) {
  // Both are needed: without iconv ToCp866 hands its input back unchanged, and the rows in other
  // pages would fail.
  if (!CodePageGuessInBuild() || !ConversionInBuild()) GTEST_SKIP() << "no Enca or iconv";
  const std::string russian(kRussian);
  const std::string art(kArt);
  const std::string english = "PKZIP 2.04g, the file compression utility for DOS";
  const std::vector<PageCase> cases = {
      {art + "\r\n" + russian + "\r\n", DizCodePage::kCp866, art + "\r\n" + russian + "\r\n"},
      {"-=*=- -=*=-\r\n\xC0\xF0\xF5\xE8\xE2\xE0\xF2\xEE\xF0 \xE4\xEB\xFF "
       "DOS, \xE2\xE5\xF0\xF1\xE8\xFF 2.0\r\n",
       DizCodePage::kCp1251, "-=*=- -=*=-\r\n" + russian + "\r\n"},
      {"\xA5\xA0\xA0\xA8 \x90\x90\x91\x92\x8D\r\n\xE1\xD2\xC8\xC9\xD7\xC1\xD4\xCF\xD2 \xC4\xCC\xD1 "
       "DOS, \xD7\xC5\xD2\xD3\xC9\xD1 2.0\r\n",
       DizCodePage::kKoi8R, art + "\r\n" + russian + "\r\n"},
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97 "
       "\xE2\x96\x91\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93"
       "\xE2\x96\x88\r\n\xD0\x90\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2\xD0\xB0\xD1\x82\xD0\xBE\xD1\x80 "
       "\xD0\xB4\xD0\xBB\xD1\x8F DOS, \xD0\xB2\xD0\xB5\xD1\x80\xD1\x81\xD0\xB8\xD1\x8F 2.0\r\n",
       DizCodePage::kUtf8, art + "\r\n" + russian + "\r\n"},
      // English: code page 437 art is code page 866's.
      {art + "\r\n" + english, DizCodePage::kCp866, art + "\r\n" + english},
      {"Caf\x82 r\x82sum\x82 for DOS\r\n" + art, DizCodePage::kCp437,
       "Caf? r?sum? for DOS\r\n" + art},
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97 "
       "\xE2\x96\x91\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93"
       "\xE2\x96\x88\r\n" +
           english,
       DizCodePage::kUtf8, art + "\r\n" + english},
      {"-=[ " + english + " ]=-", DizCodePage::kCp866, "-=[ " + english + " ]=-"},
  };
  for (const PageCase& c : cases) {
    // The guessed page, not the expected one, goes on to ToCp866. In the code page 437 row 0x82 is
    // é, which 866 lacks, so it becomes '?' while the drawing bytes stay as they were.
    const DizCodePage page = GuessDizCodePage(c.text);
    EXPECT_EQ(NameOf(page), NameOf(c.page)) << c.text;
    EXPECT_EQ(ToCp866(c.text, page).text, c.cp866) << c.text;
  }
}

TEST(CodePageTest, FindsTheRussianPagesOfOneWord) {
  if (!CodePageGuessInBuild()) GTEST_SKIP() << "no Enca";
  // "Игра" in each page.
  EXPECT_EQ(GuessDizCodePage("\x88\xA3\xE0\xA0"), DizCodePage::kCp866);
  EXPECT_EQ(GuessDizCodePage("\xC8\xE3\xF0\xE0"), DizCodePage::kCp1251);
  // Read as code page 1251 these four bytes are letters too, "йЗТБ", so being valid in a page does
  // not settle the guess.
  EXPECT_EQ(GuessDizCodePage("\xE9\xC7\xD2\xC1"), DizCodePage::kKoi8R);
  EXPECT_EQ(GuessDizCodePage("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0"), DizCodePage::kUtf8);
}

TEST(CodePageTest, WritesWhatCp866LacksAsAQuestionMarkAndTellsIt) {
  if (!ConversionInBuild()) GTEST_SKIP() << "no iconv";
  // "é€x" in UTF-8, then a byte that is no UTF-8.
  const Cp866Text utf8 = ToCp866(
      "\xC3\xA9\xE2\x82\xAC"
      "x\xFF"
      "y",
      DizCodePage::kUtf8);
  EXPECT_EQ(utf8.text, "??x?y");
  // é takes two bytes and € three, yet each counts once, since ToCp866 steps over a whole UTF-8
  // sequence; the stray 0xFF is the third.
  EXPECT_EQ(utf8.lacking, 3u);
  EXPECT_EQ(utf8.first_lacking, "\xC3\xA9");
  // 0x98 is no character of code page 1251.
  const Cp866Text cp1251 = ToCp866(
      "a\x98"
      "b",
      DizCodePage::kCp1251);
  EXPECT_EQ(cp1251.text, "a?b");
  // The byte has no UTF-8 form to show either, so its hex value is given instead.
  EXPECT_EQ(cp1251.first_lacking, "[98]");
  const Cp866Text same = ToCp866("\x80\xFF", DizCodePage::kCp866);
  EXPECT_EQ(same.text, "\x80\xFF");
  EXPECT_EQ(same.lacking, 0u);
}

TEST(CodePageTest, TakesTheNamesASysopTypes) {
  EXPECT_EQ(DizCodePageNamed("cp866"), DizCodePage::kCp866);
  EXPECT_EQ(DizCodePageNamed("CP437"), DizCodePage::kCp437);
  EXPECT_EQ(DizCodePageNamed("cp1251"), DizCodePage::kCp1251);
  EXPECT_EQ(DizCodePageNamed("KOI8-R"), DizCodePage::kKoi8R);
  EXPECT_EQ(DizCodePageNamed("utf-8"), DizCodePage::kUtf8);
  // Upper and lower case both pass above, but the hyphen is part of the name.
  EXPECT_EQ(DizCodePageNamed("utf8"), std::nullopt);
  EXPECT_EQ(DizCodePageNamed(""), std::nullopt);
  EXPECT_EQ(NameOf(DizCodePage::kKoi8R), "koi8-r");
}

}  // namespace
}  // namespace tabulon
