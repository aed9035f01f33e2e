/*
 * Hands file calls on to a wrapped platform after taking their paths from the list directory, so
 * that code given plain names works as if it had been started there. Paths go in through Resolved;
 * the two calls that return a name made beside a target pass it back through AsGiven, so callers
 * keep seeing the form they used. Console output does not reach the target: it gathers in a string
 * for the area's log.
 */
#include "board/area_platform.h"

#include "catalogue/area_directory.h"

namespace tabulon {

std::string AreaPlatform::Resolved(const std::string& path) const {
  return directory_.empty() ? path : FromDirectory(path, directory_);
}

std::string AreaPlatform::AsGiven(const std::string& path, std::string made) const {
  const std::string resolved = Resolved(path);
  // The name made beside the resolved path begins with all of it.
  if (resolved != path && made.starts_with(resolved)) {
    // With directory_ "lists" and path "a.txt", a made name "lists/a.txt~1" keeps only its tail
    // "~1" and becomes "a.txt~1". A caller can so hand the name to Rename or RemoveFile without
    // the directory being put on twice.
    return path + made.substr(resolved.size());
  }
  return made;
}

OpenedInput AreaPlatform::OpenInput(const std::string& path) {
  return target_.OpenInput(Resolved(path));
}

TemporaryFile AreaPlatform::CreateTemporary(const std::string& target) {
  TemporaryFile made = target_.CreateTemporary(Resolved(target));
  // The path is put back into the caller's form only when a file was made.
  if (made.file != nullptr) made.path = AsGiven(target, std::move(made.path));
  return made;
}

std::optional<std::string> AreaPlatform::LinkTemporary(const std::string& path) {
  std::optional<std::string> link = target_.LinkTemporary(Resolved(path));
  if (link) link = AsGiven(path, std::move(*link));
  return link;
}

bool AreaPlatform::Rename(const std::string& from, const std::string& to) {
  return target_.Rename(Resolved(from), Resolved(to));
}

bool AreaPlatform::RemoveFile(const std::string& path) {
  return target_.RemoveFile(Resolved(path));
}

LockOutcome AreaPlatform::LockFile(const std::string& path, std::chrono::milliseconds max_wait) {
  return target_.LockFile(Resolved(path), max_wait);
}

DirectoryListing AreaPlatform::ListDirectory(const std::string& path) {
  return target_.ListDirectory(Resolved(path));
}

FileStat AreaPlatform::StatFile(const std::string& path, Links links) {
  return target_.StatFile(Resolved(path), links);
}

bool AreaPlatform::MakeDirectory(const std::string& path) {
  return target_.MakeDirectory(Resolved(path));
}

bool AreaPlatform::SyncDirectory(const std::string& directory) {
  return target_.SyncDirectory(Resolved(directory));
}

bool AreaPlatform::CanCreateIn(const std::string& directory) {
  return target_.CanCreateIn(Resolved(directory));
}

bool AreaPlatform::WriteConsole(ConsoleStream, std::string_view bytes) {
  console_.append(bytes);
  return true;
}

}  // namespace tabulon
