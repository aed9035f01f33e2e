// tabulon-mend: mends FILES.BBS where the audit finds that a run loses
// text, keeping every other byte.
#include "mend/exit_status.h"
#include "mend/run_mend.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  return tabulon::RunMain(argc, argv, tabulon::ConsoleText::kUtf8, tabulon::kMendStatuses,
                          tabulon::RunMend);
}
