// tabulon: builds the file selector's data files for one file area.
#include "platform/console.h"
#include "run/run_tabulon.h"

int main(int argc, char** argv) {
  return tabulon::RunMain(argc, argv, tabulon::ConsoleText::kCp866, tabulon::TabulonStatuses(),
                          tabulon::RunTabulon);
}
