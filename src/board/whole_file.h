// A log or summary of the night put in place whole: written to a temporary
// file beside its path and moved over it once complete and on the device.
#ifndef TABULON_BOARD_WHOLE_FILE_H_
#define TABULON_BOARD_WHOLE_FILE_H_

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

// Whether what is at path may be replaced by a file of the night
// (output/file_publisher's MayReplace): nothing, or a regular file. False
// for a directory, a device, a FIFO, a socket, a symbolic link and a path
// that cannot be examined.
bool MayReplaceAt(Platform& platform, const std::string& path);

// Writes bytes to path whole (output/file_publisher's ReplaceFile): never
// half of them, whatever ends the process, and the temporary files that a
// killed night left beside path removed first. The file is not waited for
// on the device: a log is a report, and a crash of the system may lose
// tonight's (the earlier one or an empty file is then there), which is
// worth the thousand syncs of a large board. Returns false when it could
// not be done, or when what is at path is no file MayReplaceAt allows:
// path then holds what it held, and no temporary file is left.
bool WriteWholeFile(Platform& platform, const std::string& path, std::string_view bytes);

// Creates the directory at path and those on the way to it that are
// missing. Returns whether a directory is at path afterwards.
bool MakeDirectories(Platform& platform, const std::string& path);

}  // namespace tabulon

#endif  // TABULON_BOARD_WHOLE_FILE_H_
