#include "archive/description_name.h"

#include <utility>

#include "base/ascii_fold.h"

namespace tabulon {

DescriptionName DescriptionNameOf(std::string_view member) {
  while (member.starts_with("./")) member.remove_prefix(2);
  if (EqualAsciiFolded(member, "FILE_ID.DIZ")) return DescriptionName::kFileIdDiz;
  if (EqualAsciiFolded(member, "DESC.SDI")) return DescriptionName::kDescSdi;
  return DescriptionName::kOther;
}

DescriptionFile DescriptionReport(DescriptionOutcome outcome, std::string reason) {
  DescriptionFile file;
  file.outcome = outcome;
  file.reason = std::move(reason);
  return file;
}

DescriptionFile NoDescription() {
  return DescriptionReport(DescriptionOutcome::kNoDescription,
                           "no FILE_ID.DIZ or DESC.SDI in the archive");
}

std::string PrintableMessage(std::string_view text, std::size_t max_size) {
  std::string out;
  for (char c : text.substr(0, max_size)) {
    auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x20 && byte < 0x7F ? c : '?';
  }
  return out;
}

}  // namespace tabulon
