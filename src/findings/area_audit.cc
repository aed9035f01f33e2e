/*
 * Audits one file area by running the catalogue builder over its FILES.BBS with an audit as
 * observer, then auditing the directories and the output directory. Audit does this for both
 * AuditArea forms: one passes findings to the caller's sink, the other collects them in the
 * report. The steps share one FileLookup, one OwnFiles and the FilesBbsAudit, which
 * AuditDirectories takes once Finish has been called. An input that cannot be used ends the work
 * early with error set.
 */
#include "findings/area_audit.h"

#include "catalogue/catalogue_builder.h"
#include "catalogue/file_lookup.h"
#include "catalogue/files_bbs_path.h"
#include "findings/disk_audit.h"
#include "findings/report_text.h"
#include "findings/run_ending.h"
#include "format/set_paths.h"
#include "model/catalogue.h"

namespace tabulon {
namespace {

// Tells each line to the audit, then to the watcher.
class WatchedAudit final : public CatalogueObserver {
 public:
  WatchedAudit(CatalogueObserver& audit, CatalogueObserver& watcher)
      : audit_(audit), watcher_(watcher) {}
  void OnLine(const FilesBbsLine& line) override {
    audit_.OnLine(line);
    watcher_.OnLine(line);
  }

 private:
  CatalogueObserver& audit_;
  CatalogueObserver& watcher_;
};

AreaReport Audit(const PathNames& names, const Settings& settings, Platform& platform,
                 FindingSink& sink, bool keep_listed, CatalogueObserver* watcher = nullptr) {
  AreaReport report;
  report.files_bbs = FilesBbsPath(names, platform);
  // The audit's own view of the directories, listed as the run lists them.
  FileLookup lookup(platform, names.directories);
  // FILES.BBS opened and checked as the run opens and checks it.
  OpenedInput input = platform.OpenInput(report.files_bbs);
  // An ending here means the file did not open for use; the report then holds the path and the
  // error, with its counts still zero.
  if (std::optional<RunOutcome> ending = OpeningEnding(RunInput::kFilesBbs, input.status)) {
    report.error = AuditError{report.files_bbs,
                              std::string(OpeningFailure(input.status)) + TabulonEndsWith(*ending)};
    return report;
  }
  // This check works on the identity of the file already opened, so it has to follow OpenInput; it
  // comes before any line is read.
  if (IsFileOfSet(platform, input.identity, PathsOfSet(*names.output_base))) {
    report.error = AuditError{report.files_bbs, "is a file of the set that the run writes" +
                                                    TabulonEndsWith(RunOutcome::kFilesBbsIsOutput)};
    return report;
  }
  const OwnFiles own(platform, report.files_bbs, input.identity, *names.output_base);
  FilesBbsAudit files(report.files_bbs, settings, names.directories, lookup, platform, own, sink,
                      keep_listed);
  Catalogue catalogue;
  std::optional<WatchedAudit> watched;
  CatalogueObserver* observer = &files;
  // The optional lives in this function's scope, so the WatchedAudit is still there while
  // BuildCatalogue calls it. Without a watcher the audit observes directly.
  if (watcher != nullptr) observer = &watched.emplace(files, *watcher);
  const CatalogueOutcome outcome =
      BuildCatalogue(*input.file, names.directories, settings, platform, catalogue, observer);
  // The builder is done with FILES.BBS, so it is released before the directories are audited.
  input.file.reset();
  if (std::optional<RunOutcome> ending = CatalogueEnding(outcome.status)) {
    const std::string ends_with = TabulonEndsWith(*ending);
    // The unreadable cases return before Finish, leaving counts at zero and used empty, though
    // lines read up to then may already have put findings in the sink. For kNoMatches error stays
    // empty and the remaining steps run.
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
        sink.Add(Finding{FindingClass::kNoFiles, report.files_bbs, 0,
                         "no line names a file that is found and not excluded; tabulon writes "
                         "nothing and " +
                             EndsWithStatus(*ending)});
        break;
      case CatalogueOutcome::Status::kOk:
        break;
    }
  }
  report.catalogued = catalogue.Count();
  // Must come after the last line has been observed and before AuditDirectories and the counts
  // below draw on files.
  files.Finish();
  // Divides the findings about FILES.BBS, the one for no matches included, from those about the
  // directories and the output.
  sink.NextSection();
  DirectoriesReport disk = AuditDirectories(names.directories, report.files_bbs, own, settings,
                                            files, lookup, platform, sink, keep_listed);
  AuditOutput(*names.output_base, platform, sink);

  const FilesBbsCounts& counts = files.Counts();
  report.counts.lines_read = counts.lines_read;
  report.counts.found = counts.found;
  report.counts.missing = counts.missing;
  report.counts.excluded = counts.excluded;
  report.counts.headings = counts.headings;
  report.counts.unlisted = disk.unlisted;
  report.counts.unlisted_excluded = disk.excluded;
  report.used = files.Used();
  // The same flag went to both audits above. disk.files can be moved out because the counts have
  // already been taken from disk.
  if (keep_listed) {
    report.listed = files.Listed();
    report.dialect_lines = files.DialectLines();
    report.unlisted_files = std::move(disk.files);
  }
  return report;
}

}  // namespace

AreaReport AuditArea(const PathNames& names, const Settings& settings, Platform& platform,
                     FindingSink& sink) {
  return Audit(names, settings, platform, sink, false);
}

AreaReport AuditArea(const PathNames& names, const Settings& settings, Platform& platform,
                     CatalogueObserver* watcher) {
  FindingReport findings({}, true);
  AreaReport report = Audit(names, settings, platform, findings, true, watcher);
  // After an error the findings gathered so far are left out, so the caller gets the error alone;
  // the form with a sink cannot take back what it has already passed on.
  if (!report.error) report.findings = findings.Kept();
  return report;
}

}  // namespace tabulon
