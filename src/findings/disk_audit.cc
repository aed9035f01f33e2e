/*
 * Compares what the disk holds with what the lines of FILES.BBS named, and checks that the set can
 * be written. AuditDirectories walks the entries of the lookup once, sorts them into listed, own,
 * excluded and unlisted files, and then words the findings directory by directory. It relies on
 * the entry positions that the FilesBbsAudit marked, so that audit has to be complete first.
 * AuditOutput stands apart: it examines the output directory and then the files of the set in it.
 */
#include "findings/disk_audit.h"

#include <algorithm>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/paths.h"
#include "catalogue/wildcard_set.h"
#include "findings/report_text.h"
#include "findings/run_ending.h"
#include "format/set_paths.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

// The most unlisted names a finding shows.
constexpr std::size_t kShownNames = 5;

}  // namespace

DirectoriesReport AuditDirectories(const std::vector<std::string>& directories,
                                   const std::string& files_bbs, const OwnFiles& own,
                                   const Settings& settings, const FilesBbsAudit& files,
                                   FileLookup& lookup, Platform& platform, FindingSink& sink,
                                   bool keep_files) {
  DirectoriesReport report;
  const WildcardSet exclusions(settings.ExcludeFile);
  // Per directory: whether it holds a listed file, and its unlisted files.
  std::vector<bool> holds_listed(directories.size(), false);
  std::vector<std::vector<std::string>> unlisted(directories.size());
  std::vector<std::size_t> unlisted_count(directories.size(), 0);
  lookup.ForEachEntry([&](const DiskEntry& entry) {
    // A listed entry is settled without a StatFile call, and it alone is enough to make its
    // directory a used one.
    if (files.IsListed(entry.position)) {
      holds_listed[entry.directory] = true;
      return;
    }
    std::string path = lookup.PathOf(entry);
    FileStat stat = platform.StatFile(path, Links::kFollow);
    // A name that cannot be examined counts neither as unlisted nor as excluded. Links are
    // followed, so a link to a directory is passed over like a directory.
    if (stat.status != FileStat::Status::kOk || stat.kind == EntryKind::kDirectory) return;
    // This comes before the masks, so that the run's own files do not raise report.excluded even
    // when a mask matches them.
    if (own.Holds(directories[entry.directory], entry.stored, stat)) return;
    if (exclusions.MatchesAny(entry.cp866)) {
      ++report.excluded;
      return;
    }
    ++report.unlisted;
    ++unlisted_count[entry.directory];
    if (keep_files) {
      report.files.push_back(UnlistedFile{entry.directory, std::string(entry.stored),
                                          std::string(entry.cp866), std::move(path)});
    }
    // The names stop at kShownNames while the count goes on; the difference is what the finding
    // tells as "more".
    if (unlisted[entry.directory].size() < kShownNames) {
      unlisted[entry.directory].push_back(QuoteBytes(entry.cp866));
    }
  });
  for (std::size_t d = 0; d < directories.size(); ++d) {
    const std::string shown = ShowDirectory(directories[d]);
    // The other two findings would follow from this one, so a missing directory gets no more than
    // this.
    if (lookup.ListingStatus(d) == DirectoryListing::Status::kMissing) {
      sink.Add(Finding{FindingClass::kMissingDirectory, shown, 0,
                       IsDosPathOnPosix(directories[d], kSystemPathSyntax)
                           ? "the directory does not exist: its path is written for DOS or "
                             "Windows, but here only \"/\" separates directories, and \"\\\" "
                             "and \":\" are bytes of a name; tabulon finds no file in it"
                           : "the directory does not exist; tabulon finds no file in it"});
      continue;
    }
    // There is no continue here: a directory that holds only unlisted files gets this finding and
    // the list of its files.
    if (!holds_listed[d]) {
      sink.Add(Finding{FindingClass::kUnusedDirectory, shown, 0,
                       "no file in the directory is listed in " + files_bbs});
    }
    const std::vector<std::string>& names = unlisted[d];
    const std::size_t count = unlisted_count[d];
    if (count == 0) continue;
    std::string text = Plural(static_cast<std::int64_t>(count), "file", "files") +
                       " listed by no line of " + files_bbs + ": ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The " and " goes before the last name only when all names are shown. Two files read "A and
      // B"; seven read "A, B, C, D, E and 2 more".
      if (i > 0) text += i + 1 == names.size() && count == names.size() ? " and " : ", ";
      text += names[i];
    }
    if (count > names.size()) text += " and " + std::to_string(count - names.size()) + " more";
    sink.Add(Finding{FindingClass::kUnlisted, shown, 0, std::move(text)});
  }
  return report;
}

void AuditOutput(const std::string& output_base, Platform& platform, FindingSink& sink) {
  const SetPaths set = PathsOfSet(output_base);
  std::string directory = set.directory;
  // The separator at the end is dropped before the directory is examined and shown, but a lone "/"
  // is the root and has to stay.
  if (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\')) {
    directory.pop_back();
  }
  const std::string shown = ShowDirectory(directory);
  const std::string consequence =
      "; tabulon cannot write the set and " + EndsWithStatus(RunOutcome::kOutputUnwritable);
  auto add = [&](const std::string& path, const std::string& text) {
    sink.Add(Finding{FindingClass::kOutputDir, path, 0, text + consequence});
  };
  // An empty directory means that the set's paths name none, so there is nothing to examine before
  // CanCreateIn.
  if (!directory.empty()) {
    FileStat stat = platform.StatFile(directory, Links::kFollow);
    // Each of these three answers ends the audit, because the checks below would only repeat the
    // same trouble for every file.
    if (stat.status == FileStat::Status::kMissing) {
      add(shown, "the output directory does not exist");
      return;
    }
    if (stat.status == FileStat::Status::kError) {
      add(shown, "the output directory cannot be examined");
      return;
    }
    if (stat.kind != EntryKind::kDirectory) {
      add(shown, "the output directory is no directory");
      return;
    }
  }
  // The audit goes on after this finding, since an existing file of the set can have a fault of
  // its own.
  if (!platform.CanCreateIn(directory)) {
    add(shown, "this user cannot create files in the output directory");
  }
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions, &set.lock}) {
    // A link that was followed would show the kind of its target, and the test for kLink below
    // could not succeed.
    FileStat stat = platform.StatFile(*path, Links::kDoNotFollow);
    // An output file that does not exist yet is no finding, and one that cannot be examined is
    // passed over too.
    if (stat.status != FileStat::Status::kOk) continue;
    if (stat.kind == EntryKind::kDirectory) {
      add(*path, "the output file is a directory");
    } else if (stat.kind == EntryKind::kLink) {
      add(*path, "the output file is a symbolic link, which tabulon never writes through");
    }
  }
}

}  // namespace tabulon
