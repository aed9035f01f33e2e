// The unpacker of a system that cannot run unar here (Windows): every
// archive it is given is kNeedsUnar.
#include "archive/unar_unpacker.h"

namespace tabulon {
namespace {

class AbsentUnpacker final : public DescriptionUnpacker {
 public:
  DescriptionFile Unpack(const std::string&, UnpackerForm form, const ArchiveLimits&) override {
    return NeedsUnar(form);
  }
};

}  // namespace

std::optional<std::string> FindUnarOnPath() { return std::nullopt; }

std::unique_ptr<DescriptionUnpacker> MakeUnarUnpacker(UnarProgram) {
  return std::make_unique<AbsentUnpacker>();
}

std::unique_ptr<DescriptionUnpacker> MakeSystemUnpacker() {
  return std::make_unique<AbsentUnpacker>();
}

}  // namespace tabulon
