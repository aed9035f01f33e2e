/*
 * Audits one area by repeating the run's own work on FILES.BBS and watching it. BuildCatalogue
 * reports its lines to a FilesBbsAudit, and AuditDirectories then asks that same object which
 * files on disk were listed. Both share one FileLookup, since an entry's position has meaning only
 * within the lookup that gave it. A condition that would end the run early is put in report.error
 * and returned at once, with findings and counts still empty.
 */
#include "audit/area_audit.h"

#include "audit/disk_audit.h"
#include "audit/report_text.h"
#include "audit/run_ending.h"
#include "catalogue/catalogue_builder.h"
#include "catalogue/file_lookup.h"
#include "catalogue/files_bbs_path.h"
#include "format/set_paths.h"
#include "model/catalogue.h"

namespace tabulon {

AreaReport AuditArea(const PathNames& names, const Settings& settings, Platform& platform) {
  AreaReport report;
  report.files_bbs = FilesBbsPath(names, platform);
  // The audit's own view of the directories, listed as the run lists them.
  FileLookup lookup(platform, names.directories);
  FilesBbsAudit files(report.files_bbs, settings, names.directories, lookup, platform);
  // FILES.BBS opened and checked as the run opens and checks it.
  Catalogue catalogue;
  CatalogueOutcome outcome;
  {
    OpenedInput input = platform.OpenInput(report.files_bbs);
    if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kFilesBbs, input.status)) {
      report.error = AuditError{
          report.files_bbs, std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)};
      return report;
    }
    // The file is compared by the identity of what was opened, not by the spelling of its path.
    if (IsFileOfSet(platform, input.identity, PathsOfSet(*names.output_base))) {
      report.error =
          AuditError{report.files_bbs, "is a file of the set that the run writes" +
                                           TabulonEndsWith(RunOutcome::kFilesBbsIsOutput)};
      return report;
    }
    // The catalogue is built for its count alone; what the audit tells of the lines comes through
    // the observer passed last.
    outcome = BuildCatalogue(*input.file, names.directories, settings, platform, catalogue, &files);
  }
  if (std::optional<RunOutcome> ending = CatalogueEnding(outcome.status)) {
    const std::string ends_with = TabulonEndsWith(*ending);
    // Of the statuses that end a run, only kNoMatches becomes a finding and lets the audit go on.
    switch (outcome.status) {
      case CatalogueOutcome::Status::kUnreadable:
        report.error = AuditError{report.files_bbs, "cannot be read" + ends_with};
        return report;
      case CatalogueOutcome::Status::kDirectoryUnreadable:
        report.error = AuditError{ShowDirectory(outcome.directory),
                                  "the directory cannot be read" + ends_with};
        return report;
      case CatalogueOutcome::Status::kFileUnreadable:
        report.error = AuditError{outcome.file, "cannot be examined" + ends_with};
        return report;
      case CatalogueOutcome::Status::kNoMatches:
        // The audit goes on to tell what the lines and the directories hold.
        report.findings.push_back(Finding{FindingClass::kNoFiles, report.files_bbs, 0,
                                          "no line names a file that is found and not excluded; "
                                          "tabulon writes nothing and " +
                                              EndsWithStatus(*ending)});
        break;
      case CatalogueOutcome::Status::kOk:
        break;
    }
  }
  report.catalogued = catalogue.Count();
  // Finish has to follow BuildCatalogue, as it closes the line-by-line audit. The pushes from here
  // on fix the report's order: lines, directories, output.
  for (Finding& finding : files.Finish()) report.findings.push_back(std::move(finding));
  DirectoriesReport disk = AuditDirectories(names.directories, report.files_bbs, *names.output_base,
                                            settings, files, lookup, platform);
  for (Finding& finding : disk.findings) report.findings.push_back(std::move(finding));
  for (Finding& finding : AuditOutput(*names.output_base, platform)) {
    report.findings.push_back(std::move(finding));
  }

  report.listed = files.Listed();
  report.counts.lines_read = files.LinesRead();
  // These counts are of lines, not of distinct names: two kEntry lines, one kExcluded and one
  // kNotFound give found 2, excluded 1, missing 1, even if both entries name one file.
  for (const ListedLine& line : report.listed) {
    switch (line.outcome) {
      case FilesBbsLine::Outcome::kEntry:
        ++report.counts.found;
        break;
      case FilesBbsLine::Outcome::kExcluded:
        ++report.counts.excluded;
        break;
      default:
        ++report.counts.missing;
        break;
    }
  }
  report.counts.unlisted = disk.unlisted;
  report.counts.unlisted_excluded = disk.excluded;
  return report;
}

}  // namespace tabulon
