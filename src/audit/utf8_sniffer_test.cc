#include "audit/utf8_sniffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tabulon {
namespace {

// The evidence for pieces given as (line, bytes), as "line:word", or "none".
std::string Sniff(const std::vector<std::pair<std::size_t, std::string>>& pieces) {
  Utf8Sniffer sniffer;
  for (const auto& [line, bytes] : pieces) sniffer.Add(line, bytes);
  std::optional<Utf8Sniffer::Evidence> evidence = sniffer.Finish();
  return evidence ? std::to_string(evidence->line) + ":" + evidence->word : "none";
}

TEST(Utf8Sniffer, TellsUtf8WithNonAsciiTextFromAnythingElse) {
  const std::string ya = "\xD1\x8F";  // я
  EXPECT_EQ(Sniff({{1, "plain"}, {2, "a " + ya + "x b"}}), "2:" + ya + "x");
  EXPECT_EQ(Sniff({{1, "ascii only"}}), "none");
  EXPECT_EQ(Sniff({{1, "\xEF code page 866"}}), "none");  // я in code page 866
  EXPECT_EQ(Sniff({{1, ya}, {2, "\xEF"}}), "none");       // invalid later on
  // A sequence cut between two pieces of one line is whole; cut by the end
  // of a line it is not.
  EXPECT_EQ(Sniff({{1, "ab\xD1"}, {1, "\x8F"}}), "1:ab\xD1");
  EXPECT_EQ(Sniff({{1, "ab\xD1"}, {2, "\x8F"}}), "none");
  EXPECT_EQ(Sniff({{1, "ab\xD1"}}), "none");
  EXPECT_EQ(Sniff({{1, "\xE2\x96"}, {1, "\x88"}}), "1:\xE2\x96");
}

}  // namespace
}  // namespace tabulon
