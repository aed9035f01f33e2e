// An in-memory platform for tests: files are a map from path to bytes, size,
// last-write time and kind; directories are ordered lists of names; the clock
// is a fixed value; the console is a string. Every call is logged. Faults are
// injected by wrapping it, as any platform, in a FaultyPlatform
// (faulty_platform.h).
#ifndef TABULON_TESTING_FAKE_PLATFORM_H_
#define TABULON_TESTING_FAKE_PLATFORM_H_

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "testing/platform_calls.h"

namespace tabulon {

class FakePlatform final : public Platform {
 public:
  struct File {
    std::string bytes;
    std::optional<std::uint64_t> size;  // the size reported; bytes.size() when unset
    LocalTime last_write{2004, 3, 10, 9, 15, 20};
    bool is_directory = false;
    bool is_special = false;             // a device, a FIFO or a socket (EntryKind::kOther)
    std::optional<std::string> link_to;  // a symbolic link to this path
    std::uint32_t mode = 0644;           // permission bits
    std::uint64_t number = 0;            // the file's identity on the one volume
    // The short 8.3 form that a Windows file system keeps; "" for none.
    std::string short_name;
  };

  using Call = PlatformCall;
  using CallRecord = PlatformCallRecord;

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

  // Locks held by another run: LockFile on these paths is kBusy. The locks
  // that LockFile takes are held here too until released; what they read and
  // write is the bytes of the locked file.
  std::set<std::string> held_locks;
  // Whether HoldTermination holds the signals back now.
  bool termination_held = false;
  int termination_holds = 0;  // holds not yet let through

  LocalTime now{2004, 3, 15, 10, 30, 0};
  std::optional<int> utc_offset_minutes;  // what UtcOffsetMinutes tells: none
  std::optional<std::string> executable_path = "/opt/bbs/tabulon";
  std::string console;        // standard output
  std::string error_console;  // standard error
  // The streams that IsTerminal tells are terminals: none.
  std::set<ConsoleStream> terminals;
  // The environment's variables and their values: none.
  std::map<std::string, std::string> environment;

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
  // Every directory takes new files.
  bool MakeDirectory(const std::string& path) override;
  bool CanCreateIn(const std::string&) override { return true; }
  bool SyncDirectory(const std::string& directory) override;
  void HoldTermination(bool hold) override {
    termination_holds += hold ? 1 : -1;
    termination_held = termination_holds > 0;
  }
  std::optional<std::string> ExecutablePath() override { return executable_path; }
  std::optional<std::string> LinkTarget(const std::string& path) override {
    auto it = files_.find(path);
    if (it == files_.end() || !it->second->link_to) return std::nullopt;
    return *it->second->link_to;
  }
  LocalTime Now() override { return now; }
  std::optional<int> UtcOffsetMinutes() override { return utc_offset_minutes; }
  bool WriteConsole(ConsoleStream stream, std::string_view bytes) override;
  bool IsTerminal(ConsoleStream stream) override { return terminals.count(stream) != 0; }
  std::optional<std::string> EnvironmentValue(const std::string& name) override {
    auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  }

  // Adds a call to calls.
  void Log(Call call, const std::string& path) { calls.push_back({call, path}); }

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
