#include "audit/disk_audit.h"

#include <algorithm>
#include <set>

#include "audit/report_text.h"
#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/paths.h"
#include "catalogue/wildcard_set.h"
#include "format/set_paths.h"

namespace tabulon {
namespace {

// The most unlisted names a finding shows.
constexpr std::size_t kShownNames = 5;

// The files of the run itself that may sit in an area directory, in their
// lexical form: FILES.BBS, the three files of the set and the lock file;
// the temporary files of the set begin with a set file's path and ".tmp-".
struct OwnFiles {
  std::set<std::string> paths;
  std::vector<std::string> temporary_prefixes;

  bool Holds(const std::string& path) const {
    std::string lexical = LexicalPath(path);
    if (paths.count(lexical) != 0) return true;
    return std::any_of(temporary_prefixes.begin(), temporary_prefixes.end(),
                       [&](const std::string& prefix) { return lexical.starts_with(prefix); });
  }
};

OwnFiles OwnFilesOf(const std::string& files_bbs, const std::string& output_base) {
  OwnFiles own;
  own.paths.insert(LexicalPath(files_bbs));
  SetPaths set = PathsOfSet(output_base);
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions}) {
    own.paths.insert(LexicalPath(*path));
    own.temporary_prefixes.push_back(LexicalPath(*path) + ".tmp-");
  }
  PathParts parts = SplitPath(output_base);
  own.paths.insert(LexicalPath(JoinPath(parts.drive, parts.directory, parts.base_name, "lock")));
  return own;
}

}  // namespace

std::string LexicalPath(std::string_view path) {
  std::string lexical;
  if (!path.empty() && path.front() == '/') lexical = "/";
  while (!path.empty()) {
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
    if (files.IsListed(entry.position)) {
      holds_listed[entry.directory] = true;
      return;
    }
    std::string path = lookup.PathOf(entry);
    if (own.Holds(path)) return;
    std::optional<FileStat> stat = platform.StatFile(path);
    if (!stat || stat->is_directory) return;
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
  PathParts parts = SplitPath(output_base);
  std::string directory = parts.drive + parts.directory;
  if (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\')) {
    directory.pop_back();
  }
  const std::string shown = ShowDirectory(directory);
  const std::string consequence = "; tabulon cannot write the set and ends with status 2";
  if (!directory.empty()) {
    std::optional<FileStat> stat = platform.StatFile(directory);
    if (!stat || !stat->is_directory) {
      findings.push_back(Finding{FindingClass::kOutputDir, shown, 0,
                                 (stat ? std::string("the output directory is no directory")
                                       : std::string("the output directory does not exist")) +
                                     consequence});
      return findings;
    }
  }
  if (!platform.CanCreateIn(directory)) {
    findings.push_back(
        Finding{FindingClass::kOutputDir, shown, 0,
                "this user cannot create files in the output directory" + consequence});
  }
  SetPaths set = PathsOfSet(output_base);
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions}) {
    std::optional<FileStat> stat = platform.StatFile(*path);
    if (stat && stat->is_directory) {
      findings.push_back(Finding{FindingClass::kOutputDir, *path, 0,
                                 "the output file is a directory" + consequence});
    }
  }
  return findings;
}

}  // namespace tabulon
