// The journal of a set's moves: what a run is about to move into place and
// what it replaces, kept in the set's lock file from just before its first
// move until just after its last one, as a database journals a commit. A
// run killed between two moves (SIGKILL, a crash of the system) leaves it
// there: a reader of the set tells from it that the set is mixed, and the
// next run on the set mends it. The three files of the set carry nothing of
// it; a lock file that holds no journal (empty, as every run leaves it
// after its moves and as earlier versions left it) tells nothing.
#ifndef TABULON_FORMAT_SET_JOURNAL_H_
#define TABULON_FORMAT_SET_JOURNAL_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "format/set_paths.h"
#include "platform/platform.h"

namespace tabulon {

// The most bytes a journal can take; a lock file that holds more holds none.
inline constexpr std::size_t kMaxJournalSize = 4096;

struct SetJournal {
  // The move of one file of the set into place.
  struct Move {
    std::string temporary;  // the new file's path until it is moved
    FileIdentity moved;     // the new file
    // The second name that the earlier file keeps until the new set stands,
    // and the earlier file; both unset when the set had no such file.
    std::optional<std::string> kept;
    std::optional<FileIdentity> earlier;

    friend bool operator==(const Move&, const Move&) = default;
  };
  std::array<Move, kSetFiles> moves;  // by OrderOf(SetFile)

  friend bool operator==(const SetJournal&, const SetJournal&) = default;
};

// The bytes of journal for the set at paths: a line for each file, a line
// that ends it. REQUIRES: each temporary and kept path of the temporary form
// of its target (TemporaryPathOf), and kept set exactly when earlier is.
std::string EncodeSetJournal(const SetJournal& journal, const SetPaths& paths);

// The journal that bytes hold for the set at paths. nullopt when they hold
// none: empty, cut short (a run killed while it wrote it), or anything else
// than what EncodeSetJournal writes for this set. The paths it gives are
// always of the temporary form of the set's own files.
std::optional<SetJournal> DecodeSetJournal(std::string_view bytes, const SetPaths& paths);

// Where a file of the set stands against a journal.
enum class JournalPlace {
  kMoved,    // the journal's new file is in place
  kEarlier,  // the earlier file is in place, or still none when there was none
  kNeither,  // something else is there, or it cannot be told
};
using JournalPlaces = std::array<JournalPlace, kSetFiles>;

// Where each file of the set at paths stands against journal, as its path
// shows it now.
JournalPlaces PlacesOf(Platform& platform, const SetPaths& paths, const SetJournal& journal);

// Whether places are those of a set that is neither the earlier one nor the
// new one: some file moved, another still the earlier one.
bool IsMixed(const JournalPlaces& places);

}  // namespace tabulon

#endif  // TABULON_FORMAT_SET_JOURNAL_H_
