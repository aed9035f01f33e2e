// Publishing a set whole: each file is written to a new temporary file
// beside its target, and only when all three are complete and on the device
// are they moved into place, one after the other. The earlier files keep a
// second name until the end, so that a move that fails half way can put back
// those already replaced: a reader finds the earlier set or the new one,
// never a part of one beside a part of the other once the moves are over.
// The moves are journalled in the set's lock file (format/set_journal.h)
// from just before the first until just after the last, and the set's
// directory is synced after them, so that a run killed between two moves
// leaves a set that readers can tell is mixed and that the next run mends.
#ifndef TABULON_OUTPUT_SET_PUBLISHER_H_
#define TABULON_OUTPUT_SET_PUBLISHER_H_

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "format/set_journal.h"
#include "format/set_paths.h"
#include "platform/platform.h"

namespace tabulon {

class SetPublisher {
 public:
  // REQUIRES: lock is the lock of the set at paths, held by this process,
  // and outlives the publisher.
  SetPublisher(Platform& platform, const SetPaths& paths, FileLock& lock);
  SetPublisher(const SetPublisher&) = delete;
  SetPublisher& operator=(const SetPublisher&) = delete;
  // Removes every temporary file and second name still there, after putting
  // back the earlier files if Publish was left half way (by an exception), so
  // that a set that was not published leaves the earlier one as it was.
  ~SetPublisher();

  // What Begin did about a run that was ended between two of its moves.
  enum class Recovery {
    kNone,       // no run left the set mixed
    kCompleted,  // the set was mixed; the moves of that run are completed
    kPutBack,    // the set was mixed; the earlier files are put back
    // The set is mixed and stays so: a file of it is neither the earlier one
    // nor the new one, or a move failed. What that run left stays there.
    kNotMended,
    kUnreadable,  // the lock file cannot be read: nothing was done
  };

  // Reads the journal in the lock file and, when the set is mixed, mends it:
  // the moves are completed when every new file not yet moved is there, and
  // otherwise the earlier files are put back. Then removes what runs on this
  // set that ended early (killed) left behind, as RemoveLeftovers does,
  // unless the set stays mixed. REQUIRES: called once, before Create.
  Recovery Begin();

  // Removes the entries beside the set whose names are of the temporary form
  // of its three files. Removal is tried once; what stays is left for the
  // next run.
  void RemoveLeftovers();

  // Creates the temporary file of file, for the caller to write, sync and
  // close. Returns null when the file's path holds something other than a
  // regular file (a symbolic link, which is neither written through nor
  // replaced; a directory), when it cannot be examined, or when the
  // temporary file cannot be created. REQUIRES: called once per file.
  OutputFile* Create(SetFile file);

  // Moves the three files into place, in the order names, pages,
  // descriptions, and syncs the set's directory. Returns nullopt when all
  // three moved; otherwise the file that could not be kept aside or moved
  // (the names file when the journal cannot be written, the descriptions
  // file when the directory cannot be synced), after putting back the files
  // moved before it: the earlier set stands again. REQUIRES: all three
  // created, written and closed.
  std::optional<SetFile> Publish();

 private:
  struct Slot {
    std::string target;
    std::unique_ptr<OutputFile> file;
    std::string temporary;            // "" once moved or removed
    std::optional<std::string> kept;  // the earlier file's second name
    std::optional<FileIdentity> earlier;
  };

  // A second name for the earlier file at slot's target: a hard link, or a
  // copy where the file system has no links. False when neither is possible.
  bool KeepEarlier(Slot& slot);
  // A complete, synced copy of the file at path, of the temporary form.
  std::optional<std::string> CopyAside(const std::string& path);
  // Writes the journal of the moves to come and syncs it and the directory.
  bool WriteJournal();
  // Empties the lock file once the set is whole, or gives it back what
  // Begin found there when that was a mixed set left as it was.
  void ClearJournal();
  // Puts back the earlier files of the slots before moved_count.
  void PutBack(std::size_t moved_count);
  // Once the files are put back: syncs the directory and then empties the
  // journal.
  void PutBackSynced();
  // The mending of Begin, for the journal found.
  Recovery Mend(const SetJournal& journal);

  Platform& platform_;
  const SetPaths paths_;
  FileLock& lock_;
  std::array<Slot, kSetFiles> slots_;
  std::size_t moved_ = 0;    // files moved by a Publish that has not returned
  bool journalled_ = false;  // the lock file holds this run's journal
  // What the lock file held when Begin found a mixed set it could not mend.
  std::optional<std::string> unmended_;
};

}  // namespace tabulon

#endif  // TABULON_OUTPUT_SET_PUBLISHER_H_
