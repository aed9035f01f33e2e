// tabulon-audit: tells the sysop what a run of tabulon will leave out
// without a word.
#include <memory>
#include <new>

#include "audit/audit_main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  try {
    std::unique_ptr<tabulon::Platform> platform =
        tabulon::MakeSystemPlatform(tabulon::ConsoleText::kUtf8);
    return tabulon::RunAudit(tabulon::ProgramArguments(argc, argv), *platform);
  } catch (const std::bad_alloc&) {
    // Not even the platform could be built: the message goes out without it.
    tabulon::WriteStandardOutput("Out of memory\n");
    return 2;
  }
}
