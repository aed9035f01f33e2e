/*
 * Checks the text-mode rules for reading and writing files. Reading is tried on text in memory and
 * on files that FakePlatform supplies, usually opened through a FaultyPlatform that caps the size
 * of a read or makes a call fail. The results of the two ways are compared, so that the size of a
 * read can't change the lines or their numbers. Writing is checked by the bytes and the order of
 * calls that reach the platform, and by what Finish returns.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

std::vector<std::string> Lines(std::string_view raw) {
  // The reader keeps a view of this string, not a copy, so the string needs a name and must
  // outlive the reader.
  std::string text = TextModeContents(raw);
  LineReader reader(text);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return lines;
}

// The lines of raw read from a file whose reads yield at most piece bytes.
std::vector<std::string> LinesOfFile(const std::string& raw, std::size_t piece) {
  FakePlatform platform;
  platform.SetFile("in", raw);
  FaultyPlatform faulty(platform);
  faulty.read_piece = piece;
  OpenedInput input = faulty.OpenInput("in");
  LineReader reader(*input.file);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  // Next returns false both at the end and at a read error; without this check a failed read would
  // pass for a short file.
  EXPECT_FALSE(reader.failed());
  return lines;
}

TEST(TextModeContents, DropsEveryCarriageReturnAndStopsAtCtrlZ) {
  // The literal is split after \x1A because the "a" and "f" of "after" are hex digits and would be
  // taken into the escape. The lone CR between b and c goes without ending a line.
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
  // In place, "\rab\r\ncd\r" moves "ab" to offset 0 and "\ncd" to offset 2, then shrinks to 5
  // bytes, "ab\ncd".
  for (const Case& c : cases) {
    std::string bytes = c.raw;
    ToTextMode(bytes);
    EXPECT_EQ(bytes, c.text);
    EXPECT_EQ(TextModeContents(c.raw), c.text);
  }
}

TEST(LineReader, SplitsAtLineEndsAndKeepsALastLineWithoutOne) {
  EXPECT_EQ(Lines("one\n\ntwo"), (std::vector<std::string>{"one", "", "two"}));
  // An LF ends a line rather than separating two, so no empty line follows the last one.
  EXPECT_EQ(Lines("one\n"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(Lines(""), (std::vector<std::string>{}));
  EXPECT_EQ(Lines("\n"), (std::vector<std::string>{""}));
}

TEST(LineReader, CutsLongLinesIntoPiecesOf255Bytes) {
  std::string a255(255, 'a');
  std::string b45(45, 'b');
  // A 300-byte line is two lines; one of exactly 255 bytes stays one line.
  EXPECT_EQ(Lines(a255 + b45 + "\nnext"), (std::vector<std::string>{a255, b45, "next"}));
  // Next searches 256 bytes for the LF, so one at offset 255 goes with the full piece and leaves
  // no empty line behind.
  EXPECT_EQ(Lines(a255 + "\nnext"), (std::vector<std::string>{a255, "next"}));
  EXPECT_EQ(Lines(a255 + a255 + "\n"), (std::vector<std::string>{a255, a255}));
  EXPECT_EQ(Lines(a255 + "\n\nnext"), (std::vector<std::string>{a255, "", "next"}));
}

TEST(LineReader, NumbersThePiecesOfALongLineWithThatLine) {
  std::string a255(255, 'a');
  struct Case {
    std::string text;
    std::vector<std::size_t> numbers;
  } cases[] = {
      {"one\n\ntwo", {1, 2, 3}},      {a255 + "b\nnext", {1, 1, 2}},
      {a255 + "\nnext", {1, 2}},      {a255 + a255 + a255 + "\n\n", {1, 1, 1, 2}},
      {a255 + "\n\nnext", {1, 2, 3}},
  };
  // With 255 a's and "b\nnext", the byte left after the first piece is "b", not an LF, so the
  // second piece keeps number 1 and "next" gets 2.
  for (const Case& c : cases) {
    LineReader reader(c.text);
    EXPECT_EQ(reader.LineNumber(), 0u);
    std::vector<std::size_t> numbers;
    std::string_view line;
    while (reader.Next(line)) numbers.push_back(reader.LineNumber());
    EXPECT_EQ(numbers, c.numbers) << c.text.size();
    // The same when the file is read a few bytes at a time.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{256}}) {
      FakePlatform platform;
      platform.SetFile("in", c.text);
      FaultyPlatform faulty(platform);
      faulty.read_piece = piece;
      OpenedInput input = faulty.OpenInput("in");
      LineReader from_file(*input.file);
      std::vector<std::size_t> file_numbers;
      while (from_file.Next(line)) file_numbers.push_back(from_file.LineNumber());
      // Even with reads of one byte, the reader gathers 256 bytes or the rest of the file before
      // it cuts a piece, so it sees an LF that follows a full piece.
      EXPECT_EQ(file_numbers, c.numbers) << c.text.size() << " in pieces of " << piece;
    }
  }
}

TEST(LineReader, ShowsAPieceOnlyUpToANulByte) {
  // The line end is found before the cut at the NUL, so "cd" is dropped but the next line still
  // starts at "ef".
  EXPECT_EQ(Lines(std::string("ab\0cd\nef", 8)), (std::vector<std::string>{"ab", "ef"}));
}

TEST(LineReader, ReadsAFileInPiecesAsTheWholeTextReadsAtOnce) {
  const std::string a300(300, 'a');
  // The 200000 CRs fill three whole 64 KiB reads that add no text, which must not be taken for the
  // end. The 65535 q's put the CR last in one such read and its LF first in the next.
  const std::string texts[] = {
      "one\r\n\r\ntwo",
      std::string(255, 'x') + "\r\n" + std::string(255, 'y') + "\nz",
      a300 + "\n" + a300 + a300,
      std::string("a\0b\r\nc\r", 8) + "\n\x1A" + "after\n",
      std::string(200000, '\r') + "x\n",
      std::string(kReadPiece - 1, 'q') + "\r\nr\n",
      "",
      "\x1A",
  };
  for (const std::string& raw : texts) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{256}, kReadPiece}) {
      EXPECT_EQ(LinesOfFile(raw, piece), Lines(raw)) << piece;
    }
  }
}

TEST(LineReader, StopsAtAReadErrorAndSaysSo) {
  FakePlatform platform;
  platform.SetFile("in", "one\ntwo\n");
  FaultyPlatform faulty(platform);
  faulty.unreadable.insert("in");
  OpenedInput input = faulty.OpenInput("in");
  LineReader reader(*input.file);
  std::string_view line;
  // The very first read fails, so Next answers as it would for an empty file; failed() alone tells
  // them apart.
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.failed());
}

TEST(TextModeReader, StopsReadingAtTheEndOfTheText) {
  FakePlatform platform;
  platform.SetFile("in", "ab\r\ncd\x1A" + std::string(100, 'z'));
  FaultyPlatform faulty(platform);
  faulty.read_piece = 4;
  OpenedInput input = faulty.OpenInput("in");
  TextModeReader reader(*input.file);
  std::string text;
  // The second call meets the 0x1A but still returns true, as it added "cd"; the third returns
  // false without a read.
  while (reader.AppendNext(text)) {
  }
  EXPECT_EQ(text, "ab\ncd");
  EXPECT_FALSE(reader.failed());
  // Two reads of four bytes reach the 0x1A; nothing after it is read.
  std::size_t reads = 0;
  for (const FakePlatform::CallRecord& call : platform.calls) {
    reads += call.call == FakePlatform::Call::kRead;
  }
  EXPECT_EQ(reads, 2u);
}

TEST(TextWriter, WritesEveryLineFeedAsCrLf) {
  FakePlatform platform;
  auto file = platform.CreateTemporary("out").file;
  TextWriter writer(*file);
  writer.Write("a\nb\n\n");
  // The 8 bytes before this and four runs of 1022 make 4096, which flushes the buffer; the other
  // 912 bytes wait for Finish.
  writer.Write(std::string(5000, 'x'));
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(platform.Contents("out.tmp-000001"), "a\r\nb\r\n\r\n" + std::string(5000, 'x'));
}

TEST(TextWriter, WriteLineEndsTheLineWithCrLf) {
  FakePlatform platform;
  auto file = platform.CreateTemporary("out").file;
  TextWriter writer(*file);
  writer.WriteLine("a");
  writer.WriteLine("");
  // An LF inside the line becomes CR LF too, so this call writes two lines.
  writer.WriteLine("b\nc");
  writer.WriteLine(std::string(5000, 'x'));
  writer.Write("d");
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(platform.Contents("out.tmp-000001"),
            "a\r\n\r\nb\r\nc\r\n" + std::string(5000, 'x') + "\r\nd");
}

TEST(TextWriter, SyncsAndClosesAndReportsAnyFailure) {
  {
    FakePlatform platform;
    auto file = platform.CreateTemporary("out").file;
    TextWriter writer(*file);
    writer.Write("x");
    EXPECT_TRUE(writer.Finish());
    using Call = FakePlatform::Call;
    // The one byte stays in the buffer until Finish, which must write it before the sync and close
    // last.
    EXPECT_EQ(platform.calls, (std::vector<FakePlatform::CallRecord>{{Call::kCreate, "out"},
                                                                     {Call::kWrite, "out"},
                                                                     {Call::kSync, "out"},
                                                                     {Call::kClose, "out"}}));
  }
  for (std::size_t failing = 1; failing <= 3; ++failing) {
    FakePlatform platform;
    FaultyPlatform faulty(platform);
    faulty.fail_call = failing;
    auto file = faulty.CreateTemporary("out").file;
    TextWriter writer(*file);
    writer.Write("x");
    // Finish closes the file even after a failed write or sync, and returns true only when all of
    // them succeeded.
    EXPECT_FALSE(writer.Finish()) << failing;
  }
  FakePlatform platform;
  FaultyPlatform faulty(platform);
  faulty.write_limit["full"] = 10;
  auto file = faulty.CreateTemporary("full").file;
  TextWriter writer(*file);
  // These 100 bytes are below the flush size, so the limit of 10 is first met inside Finish.
  writer.Write(std::string(100, 'x'));
  EXPECT_FALSE(writer.Finish());
}

}  // namespace
}  // namespace tabulon
