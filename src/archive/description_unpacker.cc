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
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(first_bytes[i]); };
  std::size_t size = first_bytes.size();
  // ARJ: the main header's mark 0x60 0xEA, then the header's size (at most
  // 2600 bytes), little-endian.
  if (size >= 4 && at(0) == 0x60 && at(1) == 0xEA) {
    unsigned header_size = at(2) | (at(3) << 8);
    if (header_size > 0 && header_size <= 2600) return UnpackerForm::kArj;
  }
  // ZOO: the text "ZOO " and the mark 0xFDC4A7DC at offset 20, little-endian.
  if (size >= 24 && first_bytes.starts_with("ZOO ") && at(20) == 0xDC && at(21) == 0xA7 &&
      at(22) == 0xC4 && at(23) == 0xFD) {
    return UnpackerForm::kZoo;
  }
  // ARC: 0x1A, a method from 1 to 20 (0 ends the archive), then the first
  // member's name: bytes above the blank ended by a NUL within 13 bytes.
  if (size >= 15 && at(0) == 0x1A && at(1) >= 1 && at(1) <= 20 && at(2) > 0x20) {
    for (std::size_t i = 2; i < 15; ++i) {
      if (at(i) == 0) return UnpackerForm::kArc;
      if (at(i) <= 0x20 || at(i) == 0x7F) break;
    }
  }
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
