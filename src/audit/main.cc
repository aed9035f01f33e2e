// tabulon-audit: tells the sysop what a run of tabulon will leave out
// without a word.
#include <cstdio>
#include <string>
#include <vector>

#include "audit/audit_main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = tabulon::RunAudit(args, *tabulon::MakeSystemPlatform());
  std::fflush(stdout);
  return status;
}
