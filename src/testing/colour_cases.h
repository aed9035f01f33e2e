// The cases of the colour tests of tabulon-view's drawing and
// tabulon-audit's report on the in-memory platform: whether standard output
// is a terminal, what NO_COLOR holds and which colour option is given, and
// whether the output is then coloured.
#ifndef TABULON_TESTING_COLOUR_CASES_H_
#define TABULON_TESTING_COLOUR_CASES_H_

#include <optional>
#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {

struct ColourCase {
  bool terminal = false;                // standard output a terminal
  std::optional<std::string> no_color;  // NO_COLOR's value; nullopt when unset
  std::vector<std::string> options;     // put before the program's operand
  bool colour = false;                  // whether the output is coloured then
};

inline const std::vector<ColourCase>& ColourCases() {
  static const std::vector<ColourCase> cases = {
      {true, std::nullopt, {}, true},
      {true, "", {}, true},    // empty is as unset
      {true, "1", {}, false},  // any value but the empty one
      {true, "0", {}, false},
      {false, std::nullopt, {}, false},
      {true, std::nullopt, {"--color=auto"}, true},
      {false, std::nullopt, {"--color", "auto"}, false},
      {false, "1", {"--color=always"}, true},
      {true, "yes", {"--color", "always"}, true},
      {true, std::nullopt, {"--color=never"}, false},
  };
  return cases;
}

// Gives platform the standard output and the NO_COLOR of c.
inline void SetColourCase(const ColourCase& c, FakePlatform& platform) {
  platform.terminals.clear();
  if (c.terminal) platform.terminals.insert(ConsoleStream::kOutput);
  platform.environment.erase("NO_COLOR");
  if (c.no_color) platform.environment["NO_COLOR"] = *c.no_color;
}

// The case in words, for a failure message.
inline std::string DescribeColourCase(const ColourCase& c) {
  std::string text = c.terminal ? "terminal" : "no terminal";
  text += c.no_color ? ", NO_COLOR='" + *c.no_color + "'" : ", NO_COLOR unset";
  for (const std::string& option : c.options) text += " " + option;
  return text;
}

}  // namespace tabulon

#endif  // TABULON_TESTING_COLOUR_CASES_H_
