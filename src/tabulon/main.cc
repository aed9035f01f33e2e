// tabulon: builds the file selector's data files for one file area.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tabulon/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = tabulon::RunTabulon(args, *tabulon::MakeSystemPlatform());
  std::fflush(stdout);
  return status;
}
