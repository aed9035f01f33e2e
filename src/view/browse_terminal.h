// The terminal that tabulon-view --browse shows a set on: a full-screen front
// end that feeds the browser its keys and the terminal's size and paints its
// screen. Builds with ncurses have one; builds without it have none.
#ifndef TABULON_VIEW_BROWSE_TERMINAL_H_
#define TABULON_VIEW_BROWSE_TERMINAL_H_

#include <memory>
#include <string>

#include "view/browse_model.h"

namespace tabulon {

// How a browse ended.
struct BrowseEnd {
  enum class How {
    kQuit,    // the browser quit on its key
    kSignal,  // a signal asked the program to end
    kError,   // the terminal failed
  };
  How how = How::kQuit;
  int signal = 0;     // for kSignal: its number
  std::string error;  // for kError: why, without a line end
};

class BrowseTerminal {
 public:
  BrowseTerminal() = default;
  BrowseTerminal(const BrowseTerminal&) = delete;
  BrowseTerminal& operator=(const BrowseTerminal&) = delete;
  virtual ~BrowseTerminal() = default;

  // Opens the terminal to draw on: the program's own terminal, whatever its
  // standard input and output are. Returns "" when it did, otherwise why
  // not, without a line end.
  virtual std::string Open() = 0;

  // Shows browser full-screen on the terminal and hands it every key until it quits, until
  // SIGINT, SIGQUIT, SIGTERM or SIGHUP arrives, or until the terminal fails
  // (a write to it fails, it is gone, memory runs out). The terminal is as
  // it was before when this returns, however it ends; while the program is
  // stopped (SIGTSTP) and goes on again it is given back and taken again.
  // REQUIRES: Open() returned "".
  virtual BrowseEnd Run(Browser& browser) = 0;
};

// The terminal of this build; null when it was built without one.
std::unique_ptr<BrowseTerminal> MakeBrowseTerminal();

}  // namespace tabulon

#endif  // TABULON_VIEW_BROWSE_TERMINAL_H_
