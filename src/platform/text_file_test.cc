#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

std::vector<std::string> Lines(std::string_view raw) {
  std::string text = TextModeContents(raw);
  LineReader reader(text);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return lines;
}

TEST(TextModeContents, DropsEveryCarriageReturnAndStopsAtCtrlZ) {
  EXPECT_EQ(TextModeContents("a\r\nb\rc\r\n\x1A"
                             "after\n"),
            "a\nbc\n");
  EXPECT_EQ(TextModeContents(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(ToTextMode, DropsTheSameBytesInPlace) {
  struct Case {
    std::string raw;
    std::string text;
  } cases[] = {
      {"", ""},
      {"\r", ""},
      {"\r\r\n\r", "\n"},
      {"no line end", "no line end"},
      {"\rab\r\ncd\r", "ab\ncd"},
      {"a\r\nb\rc\r\n\x1A"
       "after\r\n",
       "a\nbc\n"},
      {"\x1A\r", ""},
      {std::string("x\0\ry\r\n", 6), std::string("x\0y\n", 4)},
  };
  for (const Case& c : cases) {
    std::string bytes = c.raw;
    ToTextMode(bytes);
    EXPECT_EQ(bytes, c.text);
    EXPECT_EQ(TextModeContents(c.raw), c.text);
  }
}

TEST(LineReader, SplitsAtLineEndsAndKeepsALastLineWithoutOne) {
  EXPECT_EQ(Lines("one\n\ntwo"), (std::vector<std::string>{"one", "", "two"}));
  EXPECT_EQ(Lines("one\n"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(Lines(""), (std::vector<std::string>{}));
  EXPECT_EQ(Lines("\n"), (std::vector<std::string>{""}));
}

TEST(LineReader, CutsLongLinesIntoPiecesOf255Bytes) {
  std::string a255(255, 'a');
  std::string b45(45, 'b');
  // A 300-byte line is two lines; one of exactly 255 bytes stays one line.
  EXPECT_EQ(Lines(a255 + b45 + "\nnext"), (std::vector<std::string>{a255, b45, "next"}));
  EXPECT_EQ(Lines(a255 + "\nnext"), (std::vector<std::string>{a255, "next"}));
  EXPECT_EQ(Lines(a255 + a255 + "\n"), (std::vector<std::string>{a255, a255}));
  EXPECT_EQ(Lines(a255 + "\n\nnext"), (std::vector<std::string>{a255, "", "next"}));
}

TEST(LineReader, ShowsAPieceOnlyUpToANulByte) {
  EXPECT_EQ(Lines(std::string("ab\0cd\nef", 8)), (std::vector<std::string>{"ab", "ef"}));
}

TEST(TextWriter, WritesEveryLineFeedAsCrLf) {
  FakePlatform platform;
  auto file = platform.CreateFile("out");
  TextWriter writer(*file);
  writer.Write("a\nb\n\n");
  writer.Write(std::string(5000, 'x'));
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(platform.Contents("out"), "a\r\nb\r\n\r\n" + std::string(5000, 'x'));
}

TEST(TextWriter, WriteLineEndsTheLineWithCrLf) {
  FakePlatform platform;
  auto file = platform.CreateFile("out");
  TextWriter writer(*file);
  writer.WriteLine("a");
  writer.WriteLine("");
  writer.WriteLine("b\nc");
  writer.WriteLine(std::string(5000, 'x'));
  writer.Write("d");
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(platform.Contents("out"), "a\r\n\r\nb\r\nc\r\n" + std::string(5000, 'x') + "\r\nd");
}

TEST(TextWriter, ReportsAFailedWriteOrClose) {
  FakePlatform platform;
  platform.write_limit["full"] = 10;
  platform.close_fails.insert("bad");
  {
    auto file = platform.CreateFile("full");
    TextWriter writer(*file);
    writer.Write(std::string(100, 'x'));
    EXPECT_FALSE(writer.Finish());
  }
  {
    auto file = platform.CreateFile("bad");
    TextWriter writer(*file);
    writer.Write("x");
    EXPECT_FALSE(writer.Finish());
  }
}

}  // namespace
}  // namespace tabulon
