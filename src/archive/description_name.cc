/*
 * Classifies archive member names and builds description reports. A found member's bytes come
 * through a caller's callback, so one loop applies the text limit whatever reader supplies them. A
 * read that fails gives nullopt instead of a report, which leaves the wording of the failure to
 * the caller.
 */
#include "archive/description_name.h"

#include <algorithm>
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

std::optional<DescriptionFile> FoundDescription(
    std::string member, std::size_t max_text,
    const std::function<std::int64_t(std::span<char>)>& read) {
  DescriptionFile file;
  file.outcome = DescriptionOutcome::kFound;
  file.member = std::move(member);
  char piece[16 * 1024];
  for (;;) {
    std::size_t room = max_text - file.bytes.size();
    // At the limit one more byte is asked for, to tell a text that just fits from a longer one:
    // with max_text 7, a 7-byte text gets 0 here, while an 8-byte one gets 1 and is marked cut,
    // that byte being dropped.
    std::size_t want = room == 0 ? 1 : std::min(room, sizeof piece);
    std::int64_t got = read(std::span<char>(piece, want));
    // The pieces already read are discarded, so a failed read does not pass for a short text.
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    if (room == 0) {
      file.cut = true;
      break;
    }
    file.bytes.append(piece, static_cast<std::size_t>(got));
  }
  return file;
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
