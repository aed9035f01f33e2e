// tabulon-audit: tells the sysop what a run of tabulon will leave out
// without a word.
#include "audit/exit_status.h"
#include "audit/run_audit.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  return tabulon::RunMain(argc, argv, tabulon::ConsoleText::kUtf8, tabulon::kAuditStatuses,
                          tabulon::RunAudit);
}
