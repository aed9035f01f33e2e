// The platform of one area of a night: the area's relative paths taken from
// the list directory, as a run of tabulon started there takes them, without
// changing the process's working directory (which all areas share), and the
// area's console lines kept for its log instead of shown.
#ifndef TABULON_BOARD_AREA_PLATFORM_H_
#define TABULON_BOARD_AREA_PLATFORM_H_

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

class AreaPlatform final : public Platform {
 public:
  // directory: the list directory; "" takes every path as it is.
  // REQUIRES: target outlives this platform, and may be called from several
  // threads at once.
  AreaPlatform(Platform& target, std::string directory)
      : target_(target), directory_(std::move(directory)) {}

  // What the area printed, both streams in the order written.
  const std::string& Console() const { return console_; }
  std::string TakeConsole() { return std::move(console_); }

  OpenedInput OpenInput(const std::string& path) override;
  TemporaryFile CreateTemporary(const std::string& target) override;
  std::optional<std::string> LinkTemporary(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& path) override;
  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override;
  DirectoryListing ListDirectory(const std::string& path) override;
  FileStat StatFile(const std::string& path, Links links) override;
  bool MakeDirectory(const std::string& path) override;
  bool CanCreateIn(const std::string& directory) override;
  bool SyncDirectory(const std::string& directory) override;
  void HoldTermination(bool hold) override { target_.HoldTermination(hold); }
  std::optional<std::string> ExecutablePath() override { return target_.ExecutablePath(); }
  LocalTime Now() override { return target_.Now(); }
  std::optional<int> UtcOffsetMinutes() override { return target_.UtcOffsetMinutes(); }
  bool WriteConsole(ConsoleStream stream, std::string_view bytes) override;
  // The area's console is its log, never a terminal.
  bool IsTerminal(ConsoleStream) override { return false; }
  std::optional<std::string> EnvironmentValue(const std::string& name) override {
    return target_.EnvironmentValue(name);
  }

 private:
  // path as the target takes it: from the list directory when relative.
  std::string Resolved(const std::string& path) const;
  // A path that the target gave for one made from path (a temporary name
  // beside it), in the form path had.
  std::string AsGiven(const std::string& path, std::string made) const;

  Platform& target_;
  const std::string directory_;
  std::string console_;
};

}  // namespace tabulon

#endif  // TABULON_BOARD_AREA_PLATFORM_H_
