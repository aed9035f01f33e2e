#include "output/set_publisher.h"

#include <new>
#include <vector>

namespace tabulon {
namespace {

constexpr std::array<SetFile, kSetFiles> kOrder = {SetFile::kNames, SetFile::kPages,
                                                   SetFile::kDescriptions};

// Holds back the signals that end the process while it lives, so that a
// run told to end while it moves its files ends with a whole set.
class TerminationHeld {
 public:
  explicit TerminationHeld(Platform& platform) : platform_(platform) {
    platform_.HoldTermination(true);
  }
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;
  ~TerminationHeld() { platform_.HoldTermination(false); }

 private:
  Platform& platform_;
};

// Whether the regular file at path is the one with identity.
bool IsFile(Platform& platform, const std::string& path, const FileIdentity& identity) {
  FileStat stat = platform.StatFile(path, Links::kDoNotFollow);
  return stat.status == FileStat::Status::kOk && stat.kind == EntryKind::kRegular &&
         stat.identity == identity;
}

bool IsRegular(Platform& platform, const std::string& path) {
  FileStat stat = platform.StatFile(path, Links::kDoNotFollow);
  return stat.status == FileStat::Status::kOk && stat.kind == EntryKind::kRegular;
}

}  // namespace

SetPublisher::SetPublisher(Platform& platform, const SetPaths& paths, FileLock& lock)
    : platform_(platform), paths_(paths), lock_(lock) {
  for (SetFile file : kOrder) slots_[OrderOf(file)].target = paths.Of(file);
}

SetPublisher::~SetPublisher() {
  // A platform call that allocates may throw even here; what it leaves is
  // of the temporary form, for the next run to remove.
  try {
    if (moved_ > 0) {
      TerminationHeld held(platform_);
      PutBack(moved_);
      moved_ = 0;
      PutBackSynced();
    } else if (journalled_) {
      ClearJournal();  // nothing was moved
    }
    for (Slot& slot : slots_) {
      slot.file.reset();
      if (!slot.temporary.empty()) platform_.RemoveFile(slot.temporary);
      if (slot.kept) platform_.RemoveFile(*slot.kept);
    }
  } catch (const std::bad_alloc&) {
  }
}

SetPublisher::Recovery SetPublisher::Begin() {
  std::optional<std::string> bytes = lock_.ReadContents(kMaxJournalSize);
  if (!bytes) return Recovery::kUnreadable;
  std::optional<SetJournal> journal = DecodeSetJournal(*bytes, paths_);
  Recovery recovery = journal ? Mend(*journal) : Recovery::kNone;
  if (recovery == Recovery::kNotMended) {
    // Put back in the lock file should this run not publish its own set.
    unmended_ = std::move(*bytes);
    return recovery;
  }
  if (journal) {
    // The set is whole: what the journal told is done with. A journal that
    // stays (the directory or the lock file cannot be written) tells a
    // whole set, which readers take as it is.
    if (platform_.SyncDirectory(paths_.directory)) lock_.ReplaceContents("", Durability::kCached);
  }
  RemoveLeftovers();
  return recovery;
}

SetPublisher::Recovery SetPublisher::Mend(const SetJournal& journal) {
  JournalPlaces places = PlacesOf(platform_, paths_, journal);
  if (!IsMixed(places)) return Recovery::kNone;
  for (JournalPlace place : places) {
    if (place == JournalPlace::kNeither) return Recovery::kNotMended;
  }
  // The moves are completed when every new file that was not moved is
  // still there, whole (it was synced before the journal was written).
  bool forward = true;
  bool back = true;
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    const SetJournal::Move& move = journal.moves[i];
    if (places[i] == JournalPlace::kEarlier) {
      forward = forward && IsFile(platform_, move.temporary, move.moved);
    } else if (move.kept) {
      back = back && IsRegular(platform_, *move.kept);
    }
  }
  if (!forward && !back) return Recovery::kNotMended;
  TerminationHeld held(platform_);
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    const SetJournal::Move& move = journal.moves[i];
    const std::string& target = slots_[i].target;
    bool done = true;
    if (forward && places[i] == JournalPlace::kEarlier) {
      done = platform_.Rename(move.temporary, target);
    } else if (!forward && places[i] == JournalPlace::kMoved) {
      done = move.kept ? platform_.Rename(*move.kept, target) : platform_.RemoveFile(target);
    }
    // The journal still tells what is left to do, for the next run.
    if (!done) return Recovery::kNotMended;
  }
  return forward ? Recovery::kCompleted : Recovery::kPutBack;
}

void SetPublisher::RemoveLeftovers() {
  DirectoryListing listing = platform_.ListDirectory(paths_.directory);
  if (listing.status != DirectoryListing::Status::kOk) return;
  const std::string& directory = paths_.directory;
  for (const std::string& name : listing.names) {
    for (const Slot& slot : slots_) {
      std::string_view target_name = std::string_view(slot.target).substr(directory.size());
      if (IsTemporaryName(name, target_name)) {
        platform_.RemoveFile(directory + name);
        break;
      }
    }
  }
}

OutputFile* SetPublisher::Create(SetFile file) {
  Slot& slot = slots_[OrderOf(file)];
  FileStat stat = platform_.StatFile(slot.target, Links::kDoNotFollow);
  if (stat.status == FileStat::Status::kError ||
      (stat.status == FileStat::Status::kOk && stat.kind != EntryKind::kRegular)) {
    return nullptr;
  }
  TemporaryFile temporary = platform_.CreateTemporary(slot.target);
  if (temporary.file == nullptr) return nullptr;
  slot.temporary = std::move(temporary.path);
  slot.file = std::move(temporary.file);
  return slot.file.get();
}

std::optional<std::string> SetPublisher::CopyAside(const std::string& path) {
  OpenedInput input = platform_.OpenInput(path);
  if (input.status != OpenedInput::Status::kOk) return std::nullopt;
  TemporaryFile copy = platform_.CreateTemporary(path);
  if (copy.file == nullptr) return std::nullopt;
  std::vector<char> buffer(64 * 1024);
  bool ok = true;
  for (;;) {
    std::optional<std::size_t> n = input.file->Read(buffer);
    if (!n) ok = false;
    if (!n || *n == 0) break;
    if (!copy.file->Write(std::string_view(buffer.data(), *n))) {
      ok = false;
      break;
    }
  }
  ok = ok && copy.file->Sync();
  ok = copy.file->Close() && ok;
  copy.file.reset();
  if (!ok) {
    platform_.RemoveFile(copy.path);
    return std::nullopt;
  }
  return std::move(copy.path);
}

bool SetPublisher::KeepEarlier(Slot& slot) {
  FileStat stat = platform_.StatFile(slot.target, Links::kDoNotFollow);
  if (stat.status == FileStat::Status::kMissing) return true;  // nothing to keep
  if (stat.status == FileStat::Status::kError || stat.kind != EntryKind::kRegular) return false;
  slot.earlier = stat.identity;
  slot.kept = platform_.LinkTemporary(slot.target);
  if (!slot.kept) slot.kept = CopyAside(slot.target);
  return slot.kept.has_value();
}

bool SetPublisher::WriteJournal() {
  SetJournal journal;
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    const Slot& slot = slots_[i];
    FileStat stat = platform_.StatFile(slot.temporary, Links::kDoNotFollow);
    if (stat.status != FileStat::Status::kOk) return false;
    journal.moves[i] = SetJournal::Move{slot.temporary, stat.identity, slot.kept, slot.earlier};
  }
  // From here on the lock file may hold a journal, whole or in part.
  journalled_ = true;
  // The lock file may be new since the set was last written: its name is
  // synced with the directory, so that the journal is found after a crash.
  return lock_.ReplaceContents(EncodeSetJournal(journal, paths_), Durability::kSynced) &&
         platform_.SyncDirectory(paths_.directory);
}

void SetPublisher::ClearJournal() {
  journalled_ = false;
  // The journal of a set that a killed run left mixed and Begin could not
  // mend comes back, to tell of it again.
  if (unmended_) {
    lock_.ReplaceContents(*unmended_, Durability::kSynced);
    return;
  }
  // A journal that stays tells a whole set, which readers take as it is: so
  // does one that a crash brings back, and the emptying need not wait for
  // the device.
  lock_.ReplaceContents("", Durability::kCached);
}

void SetPublisher::PutBackSynced() {
  // Until the moves back are on the device, a crash could bring back the
  // files moved in: the journal stays to tell of them until then.
  if (platform_.SyncDirectory(paths_.directory)) ClearJournal();
}

void SetPublisher::PutBack(std::size_t moved_count) {
  for (std::size_t i = moved_count; i-- > 0;) {
    Slot& slot = slots_[i];
    if (!slot.kept) {
      // There was no earlier file: the set had none of this one.
      platform_.RemoveFile(slot.target);
      continue;
    }
    // A second name that cannot be moved back is not removed either: the
    // earlier file stays there, for the sysop, until the next run.
    platform_.Rename(*slot.kept, slot.target);
    slot.kept.reset();
  }
}

std::optional<SetFile> SetPublisher::Publish() {
  // Every earlier file is kept aside before the first move, so that nothing
  // is replaced unless all of them can be put back.
  for (SetFile file : kOrder) {
    if (!KeepEarlier(slots_[OrderOf(file)])) return file;
  }
  if (!WriteJournal()) return SetFile::kNames;
  // From the first move on, a run told to end ends with the new set whole
  // and its earlier files' second names gone, or with the earlier set.
  TerminationHeld held(platform_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!platform_.Rename(slot.temporary, slot.target)) {
      PutBack(i);
      moved_ = 0;
      PutBackSynced();
      return kOrder[i];
    }
    slot.temporary.clear();
    moved_ = i + 1;
  }
  // The moves must be on the device before the run says the set stands, or
  // a crash could bring the earlier names back.
  if (!platform_.SyncDirectory(paths_.directory)) {
    PutBack(slots_.size());
    moved_ = 0;
    PutBackSynced();
    return SetFile::kDescriptions;
  }
  // The new set stands: the journal goes, and the second names of the
  // earlier files go or stay for the next run to remove when even that fails.
  moved_ = 0;
  unmended_.reset();
  try {
    ClearJournal();
  } catch (const std::bad_alloc&) {
  }
  for (Slot& slot : slots_) {
    try {
      if (slot.kept) platform_.RemoveFile(*slot.kept);
    } catch (const std::bad_alloc&) {
    }
    slot.kept.reset();
  }
  return std::nullopt;
}

}  // namespace tabulon
