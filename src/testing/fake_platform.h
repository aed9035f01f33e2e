// An in-memory platform for tests: files are a map from path to bytes, size,
// last-write time and kind; directories are ordered lists of names; the clock
// is a fixed value; the console is a string. Every call is logged, and
// switches make a chosen call fail, so that a test can fail each step of a
// run in turn.
#ifndef TABULON_TESTING_FAKE_PLATFORM_H_
#define TABULON_TESTING_FAKE_PLATFORM_H_

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
    std::optional<std::string> link_to;  // a symbolic link to this path
    std::uint32_t mode = 0644;           // permission bits
    std::uint64_t number = 0;            // the file's identity on the one volume
    // The short 8.3 form that a Windows file system keeps; "" for none.
    std::string short_name;
  };

  // The kinds of call that the log records and the switches can fail.
  enum class Call {
    kOpen,    // OpenInput
    kRead,    // InputFile::Read
    kCreate,  // CreateTemporary
    kWrite,   // OutputFile::Write
    kSync,    // OutputFile::Sync
    kClose,   // OutputFile::Close
    kLink,    // LinkTemporary
    kRename,  // Rename
    kRemove,  // RemoveFile
    kLock,    // LockFile
    kList,    // ListDirectory
    kStat,    // StatFile
  };
  // One call: its kind and the path it concerns. For the calls on a file
  // that CreateTemporary made (Write, Sync, Close) that is the target the
  // file was made for; for Rename it is the path moved to.
  struct CallRecord {
    Call call;
    std::string path;
    friend bool operator==(const CallRecord&, const CallRecord&) = default;
  };

  FakePlatform() = default;

  // Adds a file at dir joined with name ("" is the current directory) and
  // lists name in dir, after the names already there.
  File& AddFile(const std::string& dir, const std::string& name, std::string bytes = "");
  // Adds a subdirectory entry named name to dir.
  void AddDirectory(const std::string& dir, const std::string& name);
  // Sets the contents of a file without listing it in any directory.
  File& SetFile(const std::string& path, std::string bytes);
  // Makes path a symbolic link to target.
  void SetLink(const std::string& path, const std::string& target);

  // Switches that make calls fail.
  std::set<std::string> unopenable;  // OpenInput and CreateTemporary fail to open
  std::set<std::string> unreadable;  // InputFile::Read or ListDirectory fails
  // Writes to a file made for this target fail past this many bytes.
  std::map<std::string, std::size_t> write_limit;
  std::set<std::pair<Call, std::string>> failing;  // every such call fails
  // The call with this index in calls fails (counting from 0).
  std::optional<std::size_t> fail_call;
  // The call with this index in calls throws std::bad_alloc, once.
  std::optional<std::size_t> throw_at_call;
  // Locks held by another run: LockFile on these paths is kBusy. The locks
  // that LockFile takes are held here too until released.
  std::set<std::string> held_locks;
  // Console writes fail once the console holds this many bytes.
  std::size_t console_limit = std::numeric_limits<std::size_t>::max();
  // The most bytes one InputFile::Read yields.
  std::size_t read_piece = std::numeric_limits<std::size_t>::max();
  std::set<std::string> read_only;  // CanCreateIn is false for these directories
  // Whether HoldTermination holds the signals back now, and the paths moved
  // to by the Rename calls made while it did not.
  bool termination_held = false;
  std::vector<std::string> renamed_unheld;

  LocalTime now{2004, 3, 15, 10, 30, 0};
  std::optional<std::string> executable_path = "/opt/bbs/tabulon";
  std::string console;

  // Every call but the console's, in order.
  std::vector<CallRecord> calls;
  // What was opened, made for a target, and listed, in order.
  std::vector<std::string> reads;
  std::vector<std::string> creates;
  std::vector<std::string> listings;

  // The bytes of the file at path, following symbolic links ("" when there
  // is none).
  const std::string& Contents(const std::string& path) const;
  bool Exists(const std::string& path) const { return files_.count(path) != 0; }
  // The file at path; REQUIRES: Exists(path).
  const File& At(const std::string& path) const { return *files_.at(path); }
  // The paths of all files directly in dir, in order.
  std::vector<std::string> FilesIn(const std::string& dir) const;

  OpenedInput OpenInput(const std::string& path) override;
  TemporaryFile CreateTemporary(const std::string& target) override;
  std::optional<std::string> LinkTemporary(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& path) override;
  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override;
  DirectoryListing ListDirectory(const std::string& path) override;
  FileStat StatFile(const std::string& path, Links links) override;
  bool CanCreateIn(const std::string& directory) override {
    return read_only.count(directory) == 0;
  }
  void HoldTermination(bool hold) override { termination_held = hold; }
  std::optional<std::string> ExecutablePath() override { return executable_path; }
  LocalTime Now() override { return now; }
  bool WriteConsole(std::string_view bytes) override;

  // Logs a call and tells whether a switch makes it fail.
  bool Fails(Call call, const std::string& path);

 private:
  static std::string Join(const std::string& dir, const std::string& name);
  // The directory key of path's directory and path's name in it.
  static std::pair<std::string, std::string> Split(const std::string& path);
  // A directory path without its trailing separators.
  static std::string DirKey(const std::string& dir);

  File& NewFile(const std::string& path);
  // The file that path names after following links; null when none, and
  // sets *loop when the links go round.
  std::shared_ptr<File> Resolve(const std::string& path, bool* loop) const;
  void List(const std::string& path);
  void Unlist(const std::string& path);
  std::string TemporaryPath(const std::string& target);

  std::map<std::string, std::shared_ptr<File>> files_;
  std::map<std::string, std::vector<std::string>> directories_;
  std::uint64_t next_number_ = 1;
  int temporaries_made_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_TESTING_FAKE_PLATFORM_H_
