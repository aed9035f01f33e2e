/*
 * Keeps a file system in memory and answers the platform calls from it. files_ leads from a path
 * to a shared File, and two paths may share one, as hard links do; directories_ leads from a
 * directory to the names that ListDirectory gives. The two are separate, so a file can be opened
 * without being listed, and CreateTemporary, LinkTemporary, Rename, RemoveFile and LockFile have
 * to update both. Open handles hold the File and not its path, so they outlive a rename or
 * removal. A file is replaced by CreateTemporary, writes through its handle, then Rename onto the
 * target.
 */
#include "testing/fake_platform.h"

#include <algorithm>
#include <cstdio>

namespace tabulon {
namespace {

class FakeInputFile final : public InputFile {
 public:
  FakeInputFile(FakePlatform& platform, std::string path, std::shared_ptr<FakePlatform::File> file)
      : platform_(platform), path_(std::move(path)), file_(std::move(file)) {}

  std::optional<std::size_t> Read(std::span<char> buffer) override {
    platform_.Log(FakePlatform::Call::kRead, path_);
    const std::string& bytes = file_->bytes;
    // Gives 0 at the end of the file. The bytes must not shrink below position_ during a read, or
    // the subtraction would wrap.
    std::size_t n = std::min(buffer.size(), bytes.size() - position_);
    std::copy_n(bytes.data() + position_, n, buffer.data());
    position_ += n;
    return n;
  }

 private:
  FakePlatform& platform_;
  std::string path_;
  std::shared_ptr<FakePlatform::File> file_;
  std::size_t position_ = 0;
};

// Writes go straight into the File of the temporary path, but the calls are logged under target,
// so a test can name the final path without knowing the temporary suffix.
class FakeOutputFile final : public OutputFile {
 public:
  FakeOutputFile(FakePlatform& platform, std::string target,
                 std::shared_ptr<FakePlatform::File> file)
      : platform_(platform), target_(std::move(target)), file_(std::move(file)) {}

  bool Write(std::string_view bytes) override {
    platform_.Log(FakePlatform::Call::kWrite, target_);
    file_->bytes.append(bytes);
    return true;
  }
  bool Sync() override {
    platform_.Log(FakePlatform::Call::kSync, target_);
    return true;
  }
  bool Close() override {
    platform_.Log(FakePlatform::Call::kClose, target_);
    return true;
  }

 private:
  FakePlatform& platform_;
  std::string target_;
  std::shared_ptr<FakePlatform::File> file_;
};

// The path counts as held from construction to destruction, so dropping the handle is what
// releases the lock.
class FakeLock final : public FileLock {
 public:
  FakeLock(FakePlatform& platform, std::string path, std::shared_ptr<FakePlatform::File> file)
      : platform_(platform), path_(std::move(path)), file_(std::move(file)) {
    // Uses the member, since the parameter was moved from above.
    platform_.held_locks.insert(path_);
  }
  ~FakeLock() override { platform_.held_locks.erase(path_); }

  // Longer contents are cut to max_size without an error.
  std::optional<std::string> ReadContents(std::size_t max_size) override {
    platform_.Log(FakePlatform::Call::kLockRead, path_);
    return file_->bytes.substr(0, max_size);
  }
  bool ReplaceContents(std::string_view bytes, Durability) override {
    platform_.Log(FakePlatform::Call::kLockWrite, path_);
    file_->bytes = bytes;
    return true;
  }

 private:
  FakePlatform& platform_;
  std::string path_;
  std::shared_ptr<FakePlatform::File> file_;
};

}  // namespace

// With "C:\\FILES" and "A.ZIP" this gives "C:\\FILES\\A.ZIP"; a directory without a separator gets
// '/'.
std::string FakePlatform::Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/' || dir.back() == '\\') return dir + name;
  // The separator that the directory already uses, as a run would add it.
  std::size_t first = dir.find_first_of("\\/");
  return dir + (first == std::string::npos ? '/' : dir[first]) + name;
}

// The form in which directories_ is keyed: "/files/" and "/files" both become "/files". A lone "/"
// is kept, so the root does not turn into the empty key.
std::string FakePlatform::DirKey(const std::string& dir) {
  std::string key = dir;
  while (key.size() > 1 && (key.back() == '/' || key.back() == '\\')) key.pop_back();
  return key;
}

std::pair<std::string, std::string> FakePlatform::Split(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return {"", path};
  // The separator is passed along so that DirKey can keep a root: "/A" splits into "/" and "A",
  // not "" and "A".
  return {DirKey(path.substr(0, cut + 1)), path.substr(cut + 1)};
}

// Puts a new File with a number of its own at path. A File that was there is not changed: handles
// and other paths that share it keep its bytes and identity.
FakePlatform::File& FakePlatform::NewFile(const std::string& path) {
  auto file = std::make_shared<File>();
  file->number = next_number_++;
  files_[path] = file;
  return *file;
}

// Lists a name once however often it is called, and starts the listing of a directory not yet
// known.
void FakePlatform::List(const std::string& path) {
  auto [dir, name] = Split(path);
  std::vector<std::string>& names = directories_[dir];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void FakePlatform::Unlist(const std::string& path) {
  auto [dir, name] = Split(path);
  // Looked up with find, because a subscript would create the directory.
  auto it = directories_.find(dir);
  if (it == directories_.end()) return;
  std::erase(it->second, name);
}

// Lists the name and stores the bytes. The name is added without a search, so a second call for
// the same file lists it twice.
FakePlatform::File& FakePlatform::AddFile(const std::string& dir, const std::string& name,
                                          std::string bytes) {
  directories_[DirKey(dir)].push_back(name);
  File& file = NewFile(Join(dir, name));
  file.bytes = std::move(bytes);
  return file;
}

bool FakePlatform::MakeDirectory(const std::string& path) {
  auto found = files_.find(path);
  // An existing directory counts as success, any other entry at the path as failure.
  if (found != files_.end()) return found->second->is_directory;
  const std::size_t slash = path.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A parent that is not empty must already be stored as a directory; missing parents are not
  // made.
  if (name.empty() || (!parent.empty() && (!Exists(parent) || !At(parent).is_directory))) {
    return false;
  }
  AddDirectory(parent, name);
  return true;
}

void FakePlatform::AddDirectory(const std::string& dir, const std::string& name) {
  directories_[DirKey(dir)].push_back(name);
  NewFile(Join(dir, name)).is_directory = true;
  // The subscript alone creates an empty listing, without which ListDirectory would report the new
  // directory as missing.
  directories_[DirKey(Join(dir, name))];
}

// Stores the file without listing it, so it can be opened by path but ListDirectory does not show
// it. Use AddFile where a listing must contain it.
FakePlatform::File& FakePlatform::SetFile(const std::string& path, std::string bytes) {
  File& file = NewFile(path);
  file.bytes = std::move(bytes);
  return file;
}

// The target need not exist; it is looked up when the link is followed.
void FakePlatform::SetLink(const std::string& path, const std::string& target) {
  NewFile(path).link_to = target;
}

const std::string& FakePlatform::Contents(const std::string& path) const {
  // Static, so that the reference returned for a missing file stays valid. A missing file and an
  // empty one look alike to the caller.
  static const std::string kNone;
  bool loop = false;
  std::shared_ptr<File> file = Resolve(path, &loop);
  return file == nullptr ? kNone : file->bytes;
}

// Goes through files_ and not the listings, so it also gives files put there by SetFile, and
// entries that are directories.
std::vector<std::string> FakePlatform::FilesIn(const std::string& dir) const {
  std::vector<std::string> paths;
  for (const auto& [path, file] : files_) {
    if (Split(path).first == DirKey(dir)) paths.push_back(path);
  }
  return paths;
}

// Follows links by their stored paths. A null result with loop left alone means missing, with loop
// set it means too many links. Eight lookups are made, so seven links before a file still resolve
// and an eighth does not.
std::shared_ptr<FakePlatform::File> FakePlatform::Resolve(const std::string& path,
                                                          bool* loop) const {
  std::string at = path;
  for (int hops = 0; hops < 8; ++hops) {
    auto it = files_.find(at);
    if (it == files_.end()) return nullptr;
    if (!it->second->link_to) return it->second;
    at = *it->second->link_to;
  }
  *loop = true;
  return nullptr;
}

OpenedInput FakePlatform::OpenInput(const std::string& path) {
  // Recorded before the outcome is known, so failed opens appear in reads as well.
  reads.push_back(path);
  OpenedInput result;
  bool loop = false;
  std::shared_ptr<File> file = Resolve(path, &loop);
  Log(Call::kOpen, path);
  if (loop) {
    result.status = OpenedInput::Status::kCannotOpen;
  } else if (file == nullptr) {
    result.status = OpenedInput::Status::kMissing;
  } else if (file->is_directory || file->is_special) {
    result.status = OpenedInput::Status::kNotRegular;
  } else {
    result.status = OpenedInput::Status::kOk;
    // Taken from the File, so two paths that share it, or a link and its target, give the same
    // identity.
    result.identity = FileIdentity{1, file->number};
    result.file = std::make_unique<FakeInputFile>(*this, path, file);
  }
  return result;
}

std::string FakePlatform::TemporaryPath(const std::string& target) {
  for (;;) {
    char suffix[16];
    // The counter runs on across all targets: the first suffix is 000001, the next 000002. The
    // loop passes over names already taken.
    std::snprintf(suffix, sizeof suffix, "%06d", ++temporaries_made_ % 1000000);
    std::string path = target + std::string(kTemporaryMark) + suffix;
    if (files_.count(path) == 0) return path;
  }
}

// Leaves the target as it is until Rename. The temporary file takes the mode of an existing target
// that is neither a directory nor a link, so that a replacement keeps it.
TemporaryFile FakePlatform::CreateTemporary(const std::string& target) {
  creates.push_back(target);
  TemporaryFile result;
  Log(Call::kCreate, target);
  auto existing = files_.find(target);
  std::uint32_t mode = 0644;  // 0666 less the umask 022
  if (existing != files_.end() && !existing->second->is_directory && !existing->second->link_to) {
    mode = existing->second->mode;
  }
  result.path = TemporaryPath(target);
  File& file = NewFile(result.path);
  file.mode = mode;
  // Listed like any other file, so a temporary left behind shows in its directory.
  List(result.path);
  result.file = std::make_unique<FakeOutputFile>(*this, target, files_[result.path]);
  return result;
}

std::optional<std::string> FakePlatform::LinkTemporary(const std::string& path) {
  Log(Call::kLink, path);
  auto it = files_.find(path);
  if (it == files_.end() || it->second->is_directory || it->second->link_to) return std::nullopt;
  std::string link = TemporaryPath(path);
  // Both paths now share one File, so renaming another file onto path leaves the old bytes
  // reachable through link.
  files_[link] = it->second;
  List(link);
  return link;
}

bool FakePlatform::Rename(const std::string& from, const std::string& to) {
  Log(Call::kRename, to);
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  auto target = files_.find(to);
  if (target != files_.end() && target->second->is_directory) return false;
  // Holds the File across the erase, which ends the iterator. Erasing before storing also makes a
  // rename onto the same path work.
  std::shared_ptr<File> file = it->second;
  files_.erase(it);
  Unlist(from);
  files_[to] = std::move(file);
  List(to);
  return true;
}

bool FakePlatform::RemoveFile(const std::string& path) {
  Log(Call::kRemove, path);
  auto it = files_.find(path);
  // Removing what is not there succeeds; a directory is refused.
  if (it == files_.end()) return true;
  if (it->second->is_directory) return false;
  files_.erase(it);
  Unlist(path);
  return true;
}

// Never waits: the time limit is ignored and a held path is reported busy at once.
LockOutcome FakePlatform::LockFile(const std::string& path, std::chrono::milliseconds) {
  LockOutcome outcome;
  Log(Call::kLock, path);
  auto it = files_.find(path);
  if (it != files_.end() && (it->second->is_directory || it->second->link_to)) return outcome;
  if (held_locks.count(path) != 0) {
    outcome.status = LockOutcome::Status::kBusy;
    return outcome;
  }
  // A missing lock file is made empty and stays after the lock is released.
  if (it == files_.end()) {
    NewFile(path);
    List(path);
  }
  outcome.status = LockOutcome::Status::kLocked;
  outcome.lock = std::make_unique<FakeLock>(*this, path, files_[path]);
  return outcome;
}

DirectoryListing FakePlatform::ListDirectory(const std::string& path) {
  listings.push_back(path);
  DirectoryListing listing;
  auto it = directories_.find(DirKey(path));
  Log(Call::kList, path);
  if (it == directories_.end()) {
    listing.status = DirectoryListing::Status::kMissing;
  } else {
    listing.names = it->second;
    bool any_short = false;
    for (const std::string& name : listing.names) {
      auto file = files_.find(Join(path, name));
      // One entry per name, empty where there is no short name, so that both lists share their
      // indexes.
      listing.short_names.push_back(file == files_.end() ? "" : file->second->short_name);
      any_short = any_short || !listing.short_names.back().empty();
    }
    // When no file has a short name the list is left empty, so callers must check before indexing
    // it.
    if (!any_short) listing.short_names.clear();
  }
  return listing;
}

FileStat FakePlatform::StatFile(const std::string& path, Links links) {
  FileStat stat;
  Log(Call::kStat, path);
  std::shared_ptr<File> file;
  bool loop = false;
  if (links == Links::kFollow) {
    // Links are resolved here, so kLink can come only from the branch below, which takes the entry
    // itself.
    file = Resolve(path, &loop);
  } else if (auto it = files_.find(path); it != files_.end()) {
    file = it->second;
  }
  if (loop) {
    stat.status = FileStat::Status::kError;
    return stat;
  }
  if (file == nullptr) {
    // A directory that holds files without being an entry of another.
    if (directories_.count(DirKey(path)) == 0) return stat;  // kMissing
    stat.status = FileStat::Status::kOk;
    stat.kind = EntryKind::kDirectory;
    return stat;
  }
  stat.status = FileStat::Status::kOk;
  stat.kind = file->link_to        ? EntryKind::kLink
              : file->is_directory ? EntryKind::kDirectory
              : file->is_special   ? EntryKind::kOther
                                   : EntryKind::kRegular;
  // A size set by a test wins over the number of bytes held, so a huge file needs no huge string.
  stat.size = file->size.value_or(file->bytes.size());
  stat.last_write = file->last_write;
  stat.identity = FileIdentity{1, file->number};
  return stat;
}

bool FakePlatform::SyncDirectory(const std::string& directory) {
  Log(Call::kSyncDirectory, directory);
  return true;
}

// The two streams collect in separate strings, so their order relative to each other is not kept.
bool FakePlatform::WriteConsole(ConsoleStream stream, std::string_view bytes) {
  (stream == ConsoleStream::kError ? error_console : console).append(bytes);
  return true;
}

}  // namespace tabulon
