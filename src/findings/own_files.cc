/*
 * Tells by two tests whether a file belongs to the run or to the mend tool. The constructor
 * records the identities of such files that exist at that moment, and two places where their
 * temporary files may lie: the directory of the set and that of FILES.BBS. Holds looks for the
 * file's identity first, then for a fitting name in a matching place. The Platform is kept by
 * reference and asked again by IsIn, so it must outlive the object.
 */
#include "findings/own_files.h"

#include <algorithm>

#include "base/name_fold.h"
#include "base/paths.h"
#include "format/set_paths.h"
#include "platform/mend_files.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

// The directory of a path as the system opens it: "." for the current one.
std::string DirectoryOfPath(const std::string& path) {
  PathParts parts = SplitPath(path, kSystemPathSyntax);
  std::string directory = parts.drive + parts.directory;
  return directory.empty() ? "." : directory;
}

// The name of a path without its directory.
std::string NameOfPath(const std::string& path) {
  PathParts parts = SplitPath(path, kSystemPathSyntax);
  return parts.base_name + parts.extension;
}

// Whether name begins with target in any letter case, so that the rest can
// be matched against target as name spells it.
bool BeginsWithFolded(std::string_view name, std::string_view target) {
  return name.size() >= target.size() &&
         FoldName(name.substr(0, target.size())) == FoldName(target);
}

}  // namespace

std::string LexicalPath(std::string_view path) {
  std::string lexical;
  if (!path.empty() && path.front() == '/') lexical = "/";
  while (!path.empty()) {
    // When no slash is left, find gives npos and the minimum takes the rest of the path; the same
    // clamp below keeps remove_prefix within bounds. "/a/" starts as "/", skips the empty first
    // part and ends as "/a". A ".." part is kept, since dropping it with its parent could name
    // another directory when the parent is a symbolic link.
    std::size_t end = std::min(path.size(), path.find('/'));
    std::string_view part = path.substr(0, end);
    path.remove_prefix(std::min(path.size(), end + 1));
    if (part.empty() || part == ".") continue;
    if (!lexical.empty() && lexical.back() != '/') lexical += '/';
    lexical += part;
  }
  return lexical.empty() ? "." : lexical;
}

OwnFiles::OwnFiles(Platform& platform, const std::string& files_bbs,
                   const FileIdentity& files_bbs_identity, const std::string& output_base)
    : platform_(platform) {
  identities_.push_back(files_bbs_identity);
  const SetPaths set = PathsOfSet(output_base);
  // The null entry stands for the backup of FILES.BBS, whose path is worked out inside the loop
  // and lives for that one pass. A file whose stat fails adds no identity.
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions, &set.lock,
                                  static_cast<const std::string*>(nullptr)}) {
    std::string backup;
    if (path == nullptr) {
      backup = MendBackupPath(files_bbs);
      path = &backup;
    }
    FileStat stat = platform.StatFile(*path, Links::kFollow);
    if (stat.status == FileStat::Status::kOk) identities_.push_back(stat.identity);
  }
  auto place = [&](const std::string& directory, std::vector<std::string> targets, bool mend) {
    FileStat stat = platform.StatFile(directory, Links::kFollow);
    Place where{std::nullopt, LexicalPath(directory), std::move(targets), mend};
    if (stat.status == FileStat::Status::kOk) where.identity = stat.identity;
    places_.push_back(std::move(where));
  };
  place(DirectoryOfPath(set.names),
        {NameOfPath(set.names), NameOfPath(set.pages), NameOfPath(set.descriptions)}, false);
  place(DirectoryOfPath(files_bbs), {NameOfPath(files_bbs)}, true);
}

bool OwnFiles::IsIn(const Place& place, const std::string& directory) const {
  FileStat stat = platform_.StatFile(directory.empty() ? "." : directory, Links::kFollow);
  // Identities decide when both are known, so different spellings of one directory match. If
  // either is unknown, the cleaned paths are compared as text.
  if (place.identity && stat.status == FileStat::Status::kOk) {
    return stat.identity == *place.identity;
  }
  return place.lexical == LexicalPath(directory);
}

bool OwnFiles::Holds(const std::string& directory, std::string_view name,
                     const FileStat& stat) const {
  if (std::find(identities_.begin(), identities_.end(), stat.identity) != identities_.end()) {
    return true;
  }
  // The name is tested before the directory, so the system is asked only about names that fit. The
  // matchers get the target as name spells it, which keeps a difference in letter case from
  // failing a match that the folded comparison accepted.
  for (const Place& place : places_) {
    bool named = std::any_of(place.targets.begin(), place.targets.end(), [&](const std::string& t) {
      if (!BeginsWithFolded(name, t)) return false;
      std::string_view spelled = name.substr(0, t.size());
      return place.mend ? IsMendFileName(name, spelled) : IsTemporaryName(name, spelled);
    });
    if (named && IsIn(place, directory)) return true;
  }
  return false;
}

}  // namespace tabulon
