#include "base/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tabulon {
namespace {

TEST(HelpTextTest, LaysOutTheFormsOptionsAndStatusesInOneColumn) {
  constexpr std::string_view forms[] = {"[OPTION]... @LIST", "[OPTION]... DIR"};
  constexpr OptionHelp options[] = {
      {"--ctl FILE", "read FILE\nnot the default"},
      {"-o F", "write F"},
  };
  EXPECT_EQ(HelpText(ProgramHelp{"prog", forms, "Does a thing.\n", options, "More:\n  x\n",
                                 "Exit status: 0.\n"}),
            "Usage: prog [OPTION]... @LIST\n"
            "       prog [OPTION]... DIR\n"
            "       prog --help | --version\n"
            "\n"
            "Does a thing.\n"
            "\n"
            "Options:\n"
            "  --ctl FILE  read FILE\n"
            "              not the default\n"
            "  -o F        write F\n"
            "  --help      print this help and exit\n"
            "  --version   print the version and exit\n"
            "\n"
            "More:\n"
            "  x\n"
            "\n"
            "Exit status: 0.\n");
}

TEST(HelpTextTest, WithoutOptionsOrMoreHasHelpAndVersionOnly) {
  EXPECT_EQ(HelpText(ProgramHelp{"p", {}, "About.\n", {}, "", "Exit status: 0.\n"}),
            "Usage: p --help | --version\n"
            "\n"
            "About.\n"
            "\n"
            "Options:\n"
            "  --help     print this help and exit\n"
            "  --version  print the version and exit\n"
            "\n"
            "Exit status: 0.\n");
}

TEST(CommandLineTextTest, VersionAndUsageErrorNameTheProgram) {
  EXPECT_EQ(VersionText("tabulon-mend"),
            "tabulon-mend 2.6\n"
            "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n");
  EXPECT_EQ(UsageErrorText("tabulon-view", UnknownOption("--bogus")),
            "tabulon-view: unknown option '--bogus'\n"
            "Try 'tabulon-view --help'.\n");
}

TEST(ColourChoiceTest, TakesTheThreeWordsOnly) {
  EXPECT_EQ(ColourChoiceNamed("auto"), ColourChoice::kAuto);
  EXPECT_EQ(ColourChoiceNamed("always"), ColourChoice::kAlways);
  EXPECT_EQ(ColourChoiceNamed("never"), ColourChoice::kNever);
  for (std::string_view word : {"", "Always", "yes", "none", "auto "}) {
    EXPECT_EQ(ColourChoiceNamed(word), std::nullopt) << word;
  }
  EXPECT_EQ(ColourChoiceError("yes"), "--color takes auto, always or never, not 'yes'");
}

}  // namespace
}  // namespace tabulon
