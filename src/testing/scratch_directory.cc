/*
 * Makes a randomly named directory under the system's temporary one, keeps its path in native form
 * and as UTF-8 bytes, and deletes the tree on destruction.
 */
#include "testing/scratch_directory.h"

#include <random>
#include <system_error>

namespace tabulon {
namespace {

std::filesystem::path FromUtf8(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string ToUtf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    native_ = temporary / FromUtf8("tabulon-platform-" + std::to_string(random()));
    // False means the directory already exists, so another name is drawn; the 101st such clash
    // throws. Other failures throw at once.
    if (std::filesystem::create_directory(native_)) break;
    if (attempt == 100) {
      throw std::filesystem::filesystem_error("no new scratch directory", native_,
                                              std::make_error_code(std::errc::file_exists));
    }
  }
  path_ = ToUtf8(native_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code error;
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::filesystem::remove_all(native_, error);
}

void ScratchDirectory::AddDirectory(const std::string& name) const {
  // Makes one level only, so the parent must exist; a directory already there is no error.
  std::filesystem::create_directory(native_ / FromUtf8(name));
}

}  // namespace tabulon
