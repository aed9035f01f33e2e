/*
 * Compares the whole output of WriteNameList with literal bytes, using small catalogues built in
 * place, so padding, line ends and slot order are checked together.
 */
#include "output/name_list.h"

#include <gtest/gtest.h>

#include "testing/test_output.h"

namespace tabulon {
namespace {

std::string NameListOf(const Catalogue& catalogue) {
  return WrittenBytes([&](TextWriter& writer) { WriteNameList(catalogue, writer); });
}

TEST(WriteNameList, OneTwelveColumnLinePerEntryInCatalogueOrder) {
  Catalogue catalogue;
  for (const char* name : {"GAMMA.ZIP", "ALPHA.ARJ", "BETA.TXT"}) catalogue.Add().Name = name;
  // The catalogue order is that of the slots, not of the entries.
  std::swap(catalogue.slots[0], catalogue.slots[1]);
  // The slots start as GAMMA, ALPHA, BETA; the first swap gives ALPHA, GAMMA, BETA and this one
  // ALPHA, BETA, GAMMA.
  std::swap(catalogue.slots[1], catalogue.slots[2]);
  std::string bytes = NameListOf(catalogue);
  EXPECT_EQ(bytes, "ALPHA.ARJ   \r\nBETA.TXT    \r\nGAMMA.ZIP   \r\n");
  // Three records of 12 + 2 bytes.
  EXPECT_EQ(bytes.size(), 42u);
}

TEST(WriteNameList, NamesOfOneAndTwelveBytes) {
  Catalogue catalogue;
  catalogue.Add().Name = "A";
  // Nine characters and three high bytes fill the twelve columns, so no padding follows.
  catalogue.Add().Name = "ABCDEFGH.\x8F\xE0\xA8";
  EXPECT_EQ(NameListOf(catalogue), "A           \r\nABCDEFGH.\x8F\xE0\xA8\r\n");
}

TEST(WriteNameList, AnEmptyCatalogueWritesNothing) { EXPECT_EQ(NameListOf(Catalogue{}), ""); }

}  // namespace
}  // namespace tabulon
