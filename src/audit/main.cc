// tabulon-audit: tells the sysop what a run of tabulon will leave out
// without a word.
#include <cstdio>
#include <memory>

#include "audit/audit_main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  std::unique_ptr<tabulon::Platform> platform =
      tabulon::MakeSystemPlatform(tabulon::ConsoleText::kUtf8);
  int status = tabulon::RunAudit(tabulon::ProgramArguments(argc, argv), *platform);
  std::fflush(stdout);
  return status;
}
