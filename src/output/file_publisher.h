// Putting one file that a tool writes (a web page, a log) in place whole:
// the bytes go to a temporary file beside it, which takes its place in one
// step once it is complete and on the device. Only a regular file is ever
// replaced: a device, a FIFO, a socket or a directory at the path is left
// as it is, and so is a symbolic link, which is neither written through nor
// replaced, as at a set's paths.
#ifndef TABULON_OUTPUT_FILE_PUBLISHER_H_
#define TABULON_OUTPUT_FILE_PUBLISHER_H_

#include <string>
#include <string_view>

#include "base/paths.h"
#include "platform/platform.h"

namespace tabulon {

// Whether what stat found at a path may be replaced by a file a tool
// writes: nothing there, or a regular file. False for a symbolic link, a
// directory, a device, a FIFO, a socket, and a path that cannot be
// examined.
bool MayReplace(const FileStat& stat);

// Writes bytes to a new temporary file beside path (Platform::CreateTemporary,
// which gives it the permission bits of the file it replaces) and moves it
// over path once it is written and, unless durability is kCached, synced
// (a report that a crash of the system may lose whole, the earlier file or
// an empty one left in its place). First removes, in path's
// directory, the files of the temporary form of path that runs killed
// earlier left; a run that meanwhile finds its own temporary file removed so
// writes it again. Returns false when it could not be done: the temporary
// file is then removed and path holds what it held. syntax is the rule that
// takes path apart. REQUIRES: MayReplace of what is at path.
bool ReplaceFile(Platform& platform, const std::string& path, std::string_view bytes,
                 PathSyntax syntax, Durability durability = Durability::kSynced);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_FILE_PUBLISHER_H_
