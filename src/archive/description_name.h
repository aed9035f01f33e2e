// Which members are description files, and the reports that both readers
// of archives (libarchive's and unar's) give.
#ifndef TABULON_ARCHIVE_DESCRIPTION_NAME_H_
#define TABULON_ARCHIVE_DESCRIPTION_NAME_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "archive/description_file.h"

namespace tabulon {

// What a member's name makes it: FILE_ID.DIZ or DESC.SDI in any letter
// case (ASCII letters folded) at the archive's top level, after any
// leading "./" (as tar writes the members of "."). Any other name is
// kOther: one holding a '/' or '\' after that (a member further down, "..",
// an absolute path), a drive letter, the empty name.
enum class DescriptionName { kOther, kFileIdDiz, kDescSdi };
DescriptionName DescriptionNameOf(std::string_view member);

// A report of outcome (not kFound) with reason.
DescriptionFile DescriptionReport(DescriptionOutcome outcome, std::string reason);

// The report of an archive that holds neither description file.
DescriptionFile NoDescription();

// The description named member, found: its bytes read through read
// (which fills at most the size of the span it is given and returns how
// many bytes it filled, 0 at the end, negative on a failure), at most
// max_text of them and one more to tell whether it was cut. nullopt when
// read failed.
std::optional<DescriptionFile> FoundDescription(
    std::string member, std::size_t max_text,
    const std::function<std::int64_t(std::span<char>)>& read);

// text with every byte but the printable ASCII ones as '?', and cut to
// max_size bytes: a library's or a program's message, which may quote an
// archive's bytes, made fit for a report.
std::string PrintableMessage(std::string_view text, std::size_t max_size);

}  // namespace tabulon

#endif  // TABULON_ARCHIVE_DESCRIPTION_NAME_H_
