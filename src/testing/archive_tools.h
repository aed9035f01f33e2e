// For the tests of the archive reader on POSIX systems: running the Debian
// tools that make archives (zip, 7z, arj, python3) with an argument vector,
// and whole files on the real disk.
#ifndef TABULON_TESTING_ARCHIVE_TOOLS_H_
#define TABULON_TESTING_ARCHIVE_TOOLS_H_

#include <optional>
#include <string>
#include <vector>

namespace tabulon {

// The path of program in the directories of PATH; nullopt when none.
std::optional<std::string> FindTool(const std::string& program);

// Runs arguments[0], found on PATH, with arguments in directory, its input
// /dev/null and its output discarded, and waits for it. Returns its exit
// status, or -1 when it could not be run or was ended by a signal.
int RunTool(const std::vector<std::string>& arguments, const std::string& directory);

// The bytes of the file at path ("" when it cannot be read).
std::string FileBytes(const std::string& path);
// Makes the file at path hold bytes. Throws std::runtime_error when it
// cannot.
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace tabulon

#endif  // TABULON_TESTING_ARCHIVE_TOOLS_H_
