// tabulon-board: the whole board's night, every area of a list directory.
#include <memory>

#include "board/exit_status.h"
#include "board/run_board.h"
#include "platform/console.h"
#include "platform/termination_watch.h"

int main(int argc, char** argv) {
  // Before any other thread: the signals are taken by the watch's own.
  std::unique_ptr<tabulon::TerminationWatch> watch = tabulon::WatchTermination();
  int status =
      tabulon::RunMain(argc, argv, tabulon::ConsoleText::kCp866, tabulon::kBoardStatuses,
                       [&watch](const std::vector<std::string>& args, tabulon::Platform& platform) {
                         return tabulon::RunBoard(args, platform, watch.get());
                       });
  if (watch != nullptr && watch->Stopped()) watch->EndBySignal();
  return status;
}
