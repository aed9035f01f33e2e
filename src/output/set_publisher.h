// Publishing a set whole: each file is written to a new temporary file
// beside its target, and only when all three are complete and on the device
// are they moved into place, one after the other. The earlier files keep a
// second name until the end, so that a move that fails half way can put back
// those already replaced: a reader finds the earlier set or the new one,
// never a part of one beside a part of the other once the moves are over.
#ifndef TABULON_OUTPUT_SET_PUBLISHER_H_
#define TABULON_OUTPUT_SET_PUBLISHER_H_

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "format/set_paths.h"
#include "platform/platform.h"

namespace tabulon {

class SetPublisher {
 public:
  SetPublisher(Platform& platform, const SetPaths& paths);
  SetPublisher(const SetPublisher&) = delete;
  SetPublisher& operator=(const SetPublisher&) = delete;
  // Removes every temporary file and second name still there, after putting
  // back the earlier files if Publish was left half way (by an exception), so
  // that a set that was not published leaves the earlier one as it was.
  ~SetPublisher();

  // Removes what runs on this set that ended early (killed) left behind: the
  // entries beside the set whose names are of the temporary form of its
  // three files. Removal is tried once; what stays is left for the next run.
  // REQUIRES: the set's lock is held.
  void RemoveLeftovers();

  // Creates the temporary file of file, for the caller to write, sync and
  // close. Returns null when the file's path holds something other than a
  // regular file (a symbolic link, which is neither written through nor
  // replaced; a directory), when it cannot be examined, or when the
  // temporary file cannot be created. REQUIRES: called once per file.
  OutputFile* Create(SetFile file);

  // Moves the three files into place, in the order names, pages,
  // descriptions. Returns nullopt when all three moved; otherwise the file
  // that could not be kept aside or moved, after putting back the files
  // moved before it: the earlier set stands again. REQUIRES: all three
  // created, written and closed.
  std::optional<SetFile> Publish();

 private:
  struct Slot {
    std::string target;
    std::unique_ptr<OutputFile> file;
    std::string temporary;            // "" once moved or removed
    std::optional<std::string> kept;  // the earlier file's second name
  };

  // A second name for the earlier file at slot's target: a hard link, or a
  // copy where the file system has no links. False when neither is possible.
  bool KeepEarlier(Slot& slot);
  // A complete, synced copy of the file at path, of the temporary form.
  std::optional<std::string> CopyAside(const std::string& path);
  // Puts back the earlier files of the slots before moved_count.
  void PutBack(std::size_t moved_count);

  Platform& platform_;
  std::string directory_;  // of the set, as its paths begin
  std::array<Slot, kSetFiles> slots_;
  std::size_t moved_ = 0;  // files moved by a Publish that has not returned
};

}  // namespace tabulon

#endif  // TABULON_OUTPUT_SET_PUBLISHER_H_
