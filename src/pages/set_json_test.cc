/*
 * Builds the JSON of a three-file set and searches the text for exact fragments instead of parsing
 * it, so key order and indentation are tested along with the values.
 */
#include "pages/set_json.h"

#include <gtest/gtest.h>

#include "testing/golden_set.h"

namespace tabulon {
namespace {

TEST(SetJsonTest, TheExampleSetFileByFile) {
  GoldenArea area = ThreeFileArea();
  SetJsonOptions options;
  options.title = "AREA";
  // The 5 seconds do not appear in "written", which ends at the minutes.
  options.written = LocalTime{2004, 3, 15, 10, 30, 5};
  options.area = "UTILS";
  // Facts for the first file only; the last check depends on the other files having none.
  options.facts = {JsonFileFacts{2500000, LocalTime{2004, 3, 10, 9, 15, 20}, true}};
  std::optional<std::string> json =
      BuildSetJson(SetBytes{area.names, area.pages, area.descriptions}, options);
  // A build without JSON has nothing more to check than the nullopt.
  if (!JsonInThisBuild()) {
    EXPECT_EQ(json, std::nullopt);
    return;
  }
  ASSERT_TRUE(json.has_value());
  const std::string& text = *json;
  // The head ends inside the first file's first key, which fixes the order of all keys before it.
  const std::string head =
      "{\n \"schema\": \"tabulon-set\",\n \"version\": 1,\n \"title\": \"AREA\",\n \"area\": "
      "\"UTILS\",\n \"file_count\": 3,\n \"size_total\": \"2.3M\",\n \"written\": "
      "\"2004-03-15T10:30\",\n \"files\": [\n  {\n   \"n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // The first file with what the board adds, its second line's runs.
  EXPECT_NE(text.find("   \"name\": \"ALPHA.ARJ\",\n   \"name_cp866\": \"414c5048412e41524a\",\n"
                      "   \"date\": \"10-Mar-2004\",\n   \"size\": \"2.3M\",\n   \"new\": true,\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   \"bytes\": 2500000,\n   \"time\": \"2004-03-10T09:15:20\",\n"
                      "   \"new_since_earlier\": true\n"),
            std::string::npos);
  // Cyrillic as UTF-8, the colour of a run as its palette number.
  EXPECT_NE(text.find("{\n      \"colour\": 14,\n      \"text\": \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2"
                      "\xD0\xB5\xD1\x82\"\n     }\n    ]"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("\"bytes\"", text.find("BETA.TXT")), std::string::npos);
}

}  // namespace
}  // namespace tabulon
