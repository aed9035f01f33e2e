#include "archive/description_unpacker.h"

namespace tabulon {

std::string_view UnpackerFormName(UnpackerForm form) {
  switch (form) {
    case UnpackerForm::kArj:
      return "ARJ";
    case UnpackerForm::kArc:
      return "ARC";
    case UnpackerForm::kZoo:
      return "ZOO";
  }
  return "ARJ";
}

std::optional<UnpackerForm> UnpackerFormOf(std::string_view first_bytes) {
  (void)first_bytes;
  return std::nullopt;
}

DescriptionFile NeedsUnar(UnpackerForm form) {
  DescriptionFile file;
  file.outcome = DescriptionOutcome::kNeedsUnar;
  file.reason =
      std::string(UnpackerFormName(form)) + " archive: install unar to read its FILE_ID.DIZ";
  return file;
}

}  // namespace tabulon
