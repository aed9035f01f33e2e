// An in-memory platform for tests: files are a map from path to bytes, size
// and last-write time; directories are ordered lists of names; the clock is a
// fixed value; the console is a string. Switches make a chosen call fail.
#ifndef TABULON_TESTING_FAKE_PLATFORM_H_
#define TABULON_TESTING_FAKE_PLATFORM_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tabulon {

class FakePlatform final : public Platform {
 public:
  struct File {
    std::string bytes;
    std::optional<std::uint64_t> size;  // the size reported; bytes.size() when unset
    LocalTime last_write{2004, 3, 10, 9, 15, 20};
    bool is_directory = false;
  };

  // Adds a file at dir joined with name ("" is the current directory) and
  // lists name in dir, after the names already there.
  File& AddFile(const std::string& dir, const std::string& name, std::string bytes = "");
  // Adds a subdirectory entry named name to dir.
  void AddDirectory(const std::string& dir, const std::string& name);
  // Sets the contents of a file without listing it in any directory.
  void SetFile(const std::string& path, std::string bytes);

  // Switches that make calls fail.
  std::set<std::string> unopenable;                // ReadFile and CreateFile fail to open
  std::set<std::string> unreadable;                // ReadFile or ListDirectory fails while reading
  std::map<std::string, std::size_t> write_limit;  // writes past this many bytes fail
  std::set<std::string> close_fails;               // Close reports an error

  LocalTime now{2004, 3, 15, 10, 30, 0};
  std::string executable_path = "/opt/bbs/tabulon";
  std::string console;

  // What was read and created, in order.
  std::vector<std::string> reads;
  std::vector<std::string> creates;
  std::vector<std::string> listings;

  // The bytes of the file at path ("" when there is none).
  const std::string& Contents(const std::string& path) const;
  bool Exists(const std::string& path) const { return files_.count(path) != 0; }

  ReadResult ReadFile(const std::string& path) override;
  std::unique_ptr<OutputFile> CreateFile(const std::string& path) override;
  DirectoryListing ListDirectory(const std::string& path) override;
  std::optional<FileStat> StatFile(const std::string& path) override;
  std::string ExecutablePath() override { return executable_path; }
  LocalTime Now() override { return now; }
  void WriteConsole(std::string_view bytes) override { console.append(bytes); }

 private:
  static std::string Join(const std::string& dir, const std::string& name);

  std::map<std::string, File> files_;
  std::map<std::string, std::vector<std::string>> directories_;
};

}  // namespace tabulon

#endif  // TABULON_TESTING_FAKE_PLATFORM_H_
