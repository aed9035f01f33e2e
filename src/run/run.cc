#include "run/run.h"

#include "run/exit_status.h"

namespace tabulon {

int RunTabulon(const std::vector<std::string>& /*args*/, Platform& /*platform*/) {
  return kExitFailure;
}

}  // namespace tabulon
