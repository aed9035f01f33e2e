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

}  // namespace

SetPublisher::SetPublisher(Platform& platform, const SetPaths& paths)
    : platform_(platform), directory_(paths.directory) {
  for (SetFile file : kOrder) slots_[OrderOf(file)].target = paths.Of(file);
}

SetPublisher::~SetPublisher() {
  // A platform call that allocates may throw even here; what it leaves is
  // of the temporary form, for the next run to remove.
  try {
    if (moved_ > 0) {
      TerminationHeld held(platform_);
      PutBack(moved_);
    }
    for (Slot& slot : slots_) {
      slot.file.reset();
      if (!slot.temporary.empty()) platform_.RemoveFile(slot.temporary);
      if (slot.kept) platform_.RemoveFile(*slot.kept);
    }
  } catch (const std::bad_alloc&) {
  }
}

void SetPublisher::RemoveLeftovers() {
  DirectoryListing listing = platform_.ListDirectory(directory_);
  if (listing.status != DirectoryListing::Status::kOk) return;
  for (const std::string& name : listing.names) {
    for (const Slot& slot : slots_) {
      std::string_view target_name = std::string_view(slot.target).substr(directory_.size());
      if (IsTemporaryName(name, target_name)) {
        platform_.RemoveFile(directory_ + name);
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
  slot.kept = platform_.LinkTemporary(slot.target);
  if (!slot.kept) slot.kept = CopyAside(slot.target);
  return slot.kept.has_value();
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
  // From the first move on, a run told to end ends with the new set whole
  // and its earlier files' second names gone, or with the earlier set.
  TerminationHeld held(platform_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!platform_.Rename(slot.temporary, slot.target)) {
      PutBack(i);
      moved_ = 0;
      return kOrder[i];
    }
    slot.temporary.clear();
    moved_ = i + 1;
  }
  // The new set stands: the second names of the earlier files go, or stay
  // for the next run to remove when even that fails.
  moved_ = 0;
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
