// A file of a set read whole from the disk for a front end, with the
// message that tells why it cannot be.
#ifndef TABULON_SET_SET_FILE_H_
#define TABULON_SET_SET_FILE_H_

#include <optional>
#include <string>

#include "platform/platform.h"

namespace tabulon {

// Reads the file at path whole into bytes. Returns nullopt when it did;
// otherwise the message, without a line end: "PATH not found" when there is
// no file to open, "PATH cannot be read" when it is no regular file or a
// read fails (bytes are then empty).
std::optional<std::string> ReadSetFile(Platform& platform, const std::string& path,
                                       std::string& bytes);

}  // namespace tabulon

#endif  // TABULON_SET_SET_FILE_H_
