// A scratch directory on the real disk, for the tests of the system's
// platform: new and empty, in the system's temporary directory, and removed
// with everything in it when the object goes.
#ifndef TABULON_TESTING_SCRATCH_DIRECTORY_H_
#define TABULON_TESTING_SCRATCH_DIRECTORY_H_

#include <filesystem>
#include <string>

namespace tabulon {

class ScratchDirectory {
 public:
  // Throws std::filesystem::filesystem_error when no directory can be made.
  ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  // Removes it, as far as it can. REQUIRES: nothing in it is open.
  ~ScratchDirectory();

  // Its path as the platform takes paths (UTF-8 on Windows), without a
  // separator at its end.
  const std::string& path() const { return path_; }

  // Makes the directory named name in it. Throws
  // std::filesystem::filesystem_error when it cannot.
  void AddDirectory(const std::string& name) const;

 private:
  std::filesystem::path native_;
  std::string path_;
};

}  // namespace tabulon

#endif  // TABULON_TESTING_SCRATCH_DIRECTORY_H_
