// The archive reader of a build without libarchive: every file is
// kNotInBuild.
#include "archive/description_file.h"

namespace tabulon {
namespace {

DescriptionFile NotInBuild() {
  DescriptionFile file;
  file.outcome = DescriptionOutcome::kNotInBuild;
  file.reason = "archives are not read in this build";
  return file;
}

}  // namespace

DescriptionFile ReadDescriptionFile(Platform&, const std::string&, DescriptionUnpacker&,
                                    const ArchiveLimits&) {
  return NotInBuild();
}

DescriptionFile ReadDescriptionFromBytes(std::string_view, const ArchiveLimits&) {
  return NotInBuild();
}

bool ArchivesInBuild() { return false; }

}  // namespace tabulon
