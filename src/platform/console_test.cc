/*
 * Tests that Console sends text to the right stream and remembers a failed write, then that
 * RunProgram picks the right status from the program's result, a std::bad_alloc and the console's
 * state. FakePlatform collects what was written; FaultyPlatform wraps it and limits how many bytes
 * fit.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

// Both differ from the 3 and 0 that the programs below return, so a status shows which path
// produced it.
constexpr ProgramStatuses kStatuses{5, 7};

TEST(ConsoleTest, PrintsEachTextToItsOwnStream) {
  FakePlatform platform;
  Console console(platform);
  console.Print("one\n");
  console.PrintError("two\n");
  console.Print("three\n");
  EXPECT_EQ(platform.console, "one\nthree\n");
  EXPECT_EQ(platform.error_console, "two\n");
  EXPECT_FALSE(console.Failed());
}

TEST(ConsoleTest, RemembersAWriteThatFailedOnEitherStream) {
  for (bool error_stream : {false, true}) {
    FakePlatform fake;
    FaultyPlatform platform(fake);
    // "abc" leaves room for one byte, so "de" fails and "f" still fits.
    platform.console_room = 4;
    Console console(platform);
    console.Print("abc");
    EXPECT_FALSE(console.Failed());
    if (error_stream) {
      console.PrintError("de");
    } else {
      console.Print("de");
    }
    console.Print("f");  // fits, but the failure stays remembered
    EXPECT_TRUE(console.Failed()) << error_stream;
    // Nothing of "de" arrived, not even the one byte that had room.
    EXPECT_EQ(fake.console, "abcf");
  }
}

TEST(RunProgramTest, ReturnsTheProgramsStatusWhenItsConsoleWorked) {
  FakePlatform platform;
  int status = RunProgram(platform, kStatuses, [](Console& console) {
    console.Print("done.\n");
    return 3;
  });
  EXPECT_EQ(status, 3);
  EXPECT_EQ(platform.console, "done.\n");
}

TEST(RunProgramTest, OutOfMemoryPrintsItsLineAfterTheProgramsOwnText) {
  FakePlatform platform;
  // The return type is spelled out because a lambda that only throws would deduce void, which
  // cannot be assigned to the status.
  int status = RunProgram(platform, kStatuses, [](Console& console) -> int {
    console.Print("reading..\n");
    throw std::bad_alloc();
  });
  EXPECT_EQ(status, 5);
  EXPECT_EQ(platform.console, "reading..\nOut of memory\n");
  EXPECT_EQ(platform.error_console, "");
}

TEST(RunProgramTest, AConsoleThatFailedGivesItsStatusWhateverTheProgramReturns) {
  struct Case {
    bool throws;
    std::size_t room;  // console bytes that fit
  };
  // "reading..\n" takes 10 bytes. With room for 0 the program's own text fails; with 12 it fits,
  // and the 14 bytes of the out-of-memory line fail instead, so the console must be asked after
  // that line is printed.
  for (Case c : {Case{false, 0}, Case{true, 0}, Case{true, 12}}) {
    FakePlatform fake;
    FaultyPlatform platform(fake);
    platform.console_room = c.room;
    int status = RunProgram(platform, kStatuses, [&](Console& console) -> int {
      console.Print("reading..\n");
      if (c.throws) throw std::bad_alloc();
      return 0;
    });
    EXPECT_EQ(status, 7) << c.throws << " " << c.room;
  }
}

}  // namespace
}  // namespace tabulon
