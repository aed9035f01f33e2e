// The run sequence: one file area from the command line to the exit status.
#ifndef TABULON_RUN_RUN_TABULON_H_
#define TABULON_RUN_RUN_TABULON_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_observer.h"
#include "model/catalogue.h"
#include "model/settings.h"
#include "output/run_outcome.h"
#include "platform/console.h"
#include "platform/platform.h"

namespace tabulon {

// The exit statuses of a run that ran out of memory, and of one whose
// console failed.
ProgramStatuses TabulonStatuses();

// Runs tabulon with the command-line arguments (without the program name) on
// the platform, printing every message to its console, and returns the exit
// status: 2 whenever a console write failed. Never throws; out of memory
// prints "Out of memory" and gives 1.
int RunTabulon(const std::vector<std::string>& args, Platform& platform);

// What a caller of the run sequence asks before the run goes on: once the
// catalogue is sorted, before the set's lock is taken or a file written,
// whether it may write the set; once the three files are written, before
// the first of them is moved into place, whether it may publish them. A run
// told no writes nothing more, and what it wrote goes.
// Beside them it may learn, when it asks: the settings, once read, and what
// the catalogue made of each line of FILES.BBS (an observer makes the
// catalogue slower to build).
struct PublishGate {
  std::function<bool(const Catalogue& catalogue)> may_write;
  std::function<bool()> may_move;
  std::function<void(const Settings& settings)> settings_read = nullptr;  // may be unset
  CatalogueObserver* observer = nullptr;
};

// Runs tabulon on the area of the PathNamesList at list as `tabulon @list`
// does, with the control file at control_file in place of the one beside
// the executable (a missing one gives the defaults, as there), printing to
// console, and returns what the run came to; nullopt when gate said no (the
// earlier set then stands as it was, and no file of the run is left). Throws
// std::bad_alloc when memory runs out, after undoing what it wrote.
std::optional<RunOutcome> RunArea(const std::string& list, const std::string& control_file,
                                  Platform& platform, Console& console, const PublishGate& gate);

}  // namespace tabulon

#endif  // TABULON_RUN_RUN_TABULON_H_
