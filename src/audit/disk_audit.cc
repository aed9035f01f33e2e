/*
 * Compares what lies on disk with what FILES.BBS lists, and checks that the set can be written.
 * AuditDirectories passes once over the lookup's entries, sorting them into listed, the run's own,
 * excluded or unlisted, and then words the findings directory by directory. AuditOutput works
 * apart from that, from the output base alone. LexicalPath gives the run's own paths and the paths
 * found on disk one spelling, so that they can be compared as strings.
 */
#include "audit/disk_audit.h"

#include <algorithm>
#include <set>

#include "audit/report_text.h"
#include "audit/run_ending.h"
#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "catalogue/wildcard_set.h"
#include "format/set_paths.h"

namespace tabulon {
namespace {

// The most unlisted names a finding shows.
constexpr std::size_t kShownNames = 5;

// The files of the run itself that may sit in an area directory, in their
// lexical form: FILES.BBS, the three files of the set and the lock file, and
// the temporary files of the set (the path of a set file, kTemporaryMark and
// six letters or digits), which a killed run leaves.
struct OwnFiles {
  std::set<std::string> paths;
  // These paths are in the set above too; they are kept apart because only they have temporary
  // names, which FILES.BBS and the lock file do not.
  std::vector<std::string> set_files;

  bool Holds(const std::string& path) const {
    std::string lexical = LexicalPath(path);
    if (paths.count(lexical) != 0) return true;
    return std::any_of(set_files.begin(), set_files.end(), [&](const std::string& set_file) {
      return IsTemporaryName(lexical, set_file);
    });
  }
};

OwnFiles OwnFilesOf(const std::string& files_bbs, const std::string& output_base) {
  OwnFiles own;
  own.paths.insert(LexicalPath(files_bbs));
  SetPaths set = PathsOfSet(output_base);
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions}) {
    own.paths.insert(LexicalPath(*path));
    own.set_files.push_back(LexicalPath(*path));
  }
  own.paths.insert(LexicalPath(set.lock));
  return own;
}

}  // namespace

// Works on the text alone: ".." parts and symbolic links stay as they are, and only "/" separates.
// "/a/./b/" starts as "/", skips the empty and "." parts and ends as "/a/b".
std::string LexicalPath(std::string_view path) {
  std::string lexical;
  if (!path.empty() && path.front() == '/') lexical = "/";
  while (!path.empty()) {
    // With no "/" left, find gives npos and min turns it into the whole rest; the min below
    // likewise keeps end + 1 from passing the end of path.
    std::size_t end = std::min(path.size(), path.find('/'));
    std::string_view part = path.substr(0, end);
    path.remove_prefix(std::min(path.size(), end + 1));
    if (part.empty() || part == ".") continue;
    if (!lexical.empty() && lexical.back() != '/') lexical += '/';
    lexical += part;
  }
  return lexical.empty() ? "." : lexical;
}

DirectoriesReport AuditDirectories(const std::vector<std::string>& directories,
                                   const std::string& files_bbs, const std::string& output_base,
                                   const Settings& settings, const FilesBbsAudit& files,
                                   FileLookup& lookup, Platform& platform) {
  DirectoriesReport report;
  const OwnFiles own = OwnFilesOf(files_bbs, output_base);
  const WildcardSet exclusions(settings.ExcludeFile);
  // Per directory: whether it holds a listed file, and its unlisted files.
  std::vector<bool> holds_listed(directories.size(), false);
  std::vector<std::vector<std::string>> unlisted(directories.size());
  lookup.ForEachEntry([&](const DiskEntry& entry) {
    // Being listed is tested first, so a listed file counts for its directory even when it is one
    // of the run's own or matches an exclusion mask.
    if (files.IsListed(entry.position)) {
      holds_listed[entry.directory] = true;
      return;
    }
    std::string path = lookup.PathOf(entry);
    if (own.Holds(path)) return;
    // Links are followed, so a link to a file counts as a file and a link to a directory is passed
    // over. An entry that cannot be examined is neither counted nor told.
    FileStat stat = platform.StatFile(path, Links::kFollow);
    if (stat.status != FileStat::Status::kOk || stat.kind == EntryKind::kDirectory) return;
    if (exclusions.MatchesAny(entry.cp866)) {
      ++report.excluded;
      return;
    }
    ++report.unlisted;
    unlisted[entry.directory].push_back(QuoteBytes(entry.cp866));
  });
  for (std::size_t d = 0; d < directories.size(); ++d) {
    const std::string shown = ShowDirectory(directories[d]);
    if (lookup.ListingStatus(d) == DirectoryListing::Status::kMissing) {
      report.findings.push_back(Finding{FindingClass::kDirectory, shown, 0,
                                        "the directory does not exist; tabulon finds no file "
                                        "in it"});
      continue;
    }
    // This does not end the turn: a directory with only unlisted files gets this finding and the
    // one below, while a missing directory gets just the one above.
    if (!holds_listed[d]) {
      report.findings.push_back(Finding{FindingClass::kDirectory, shown, 0,
                                        "no file in the directory is listed in " + files_bbs});
    }
    const std::vector<std::string>& names = unlisted[d];
    if (names.empty()) continue;
    std::string text = Plural(static_cast<std::int64_t>(names.size()), "file", "files") +
                       " listed by no line of " + files_bbs + ": ";
    std::size_t shown_names = std::min(names.size(), kShownNames);
    for (std::size_t i = 0; i < shown_names; ++i) {
      // " and " goes before the last name only when every name is shown. Two names give "A and B",
      // three give "A, B and C"; seven give five names joined by commas, then " and 2 more".
      if (i > 0) text += i + 1 == shown_names && names.size() == shown_names ? " and " : ", ";
      text += names[i];
    }
    if (names.size() > shown_names) {
      text += " and " + std::to_string(names.size() - shown_names) + " more";
    }
    report.findings.push_back(Finding{FindingClass::kUnlisted, shown, 0, std::move(text)});
  }
  return report;
}

std::vector<Finding> AuditOutput(const std::string& output_base, Platform& platform) {
  std::vector<Finding> findings;
  const SetPaths set = PathsOfSet(output_base);
  std::string directory = set.directory;
  // A trailing separator is dropped, so "out/" is examined and shown as "out"; the size test keeps
  // a lone "/" whole.
  if (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\')) {
    directory.pop_back();
  }
  const std::string shown = ShowDirectory(directory);
  const std::string consequence =
      "; tabulon cannot write the set and " + EndsWithStatus(RunOutcome::kOutputUnwritable);
  auto add = [&](const std::string& path, const std::string& text) {
    findings.push_back(Finding{FindingClass::kOutputDir, path, 0, text + consequence});
  };
  // An empty directory part leaves nothing to examine by name, so only CanCreateIn is asked about
  // it. The failures in this block return at once, as the later checks would only repeat the same
  // trouble.
  if (!directory.empty()) {
    FileStat stat = platform.StatFile(directory, Links::kFollow);
    if (stat.status == FileStat::Status::kMissing) {
      add(shown, "the output directory does not exist");
      return findings;
    }
    if (stat.status == FileStat::Status::kError) {
      add(shown, "the output directory cannot be examined");
      return findings;
    }
    if (stat.kind != EntryKind::kDirectory) {
      add(shown, "the output directory is no directory");
      return findings;
    }
  }
  if (!platform.CanCreateIn(directory)) {
    add(shown, "this user cannot create files in the output directory");
  }
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions, &set.lock}) {
    // Links are not followed here, or a link would be taken for its target and the kLink case
    // never met. A set file that does not exist yet is no finding.
    FileStat stat = platform.StatFile(*path, Links::kDoNotFollow);
    if (stat.status != FileStat::Status::kOk) continue;
    if (stat.kind == EntryKind::kDirectory) {
      add(*path, "the output file is a directory");
    } else if (stat.kind == EntryKind::kLink) {
      add(*path, "the output file is a symbolic link, which tabulon never writes through");
    }
  }
  return findings;
}

}  // namespace tabulon
