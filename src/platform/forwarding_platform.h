// A platform that passes every call on to another platform, for a wrapper
// that changes only the calls it overrides (a fixed clock, faults injected
// in a test). A wrapper derived from it forwards whatever it does not
// override, so no call is lost on the way: a call added to Platform is pure
// virtual there and must be forwarded here.
#ifndef TABULON_PLATFORM_FORWARDING_PLATFORM_H_
#define TABULON_PLATFORM_FORWARDING_PLATFORM_H_

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

class ForwardingPlatform : public Platform {
 public:
  // REQUIRES: target outlives this platform.
  explicit ForwardingPlatform(Platform& target) : target_(target) {}

  OpenedInput OpenInput(const std::string& path) override { return target_.OpenInput(path); }
  TemporaryFile CreateTemporary(const std::string& target) override {
    return target_.CreateTemporary(target);
  }
  std::optional<std::string> LinkTemporary(const std::string& path) override {
    return target_.LinkTemporary(path);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return target_.Rename(from, to);
  }
  bool RemoveFile(const std::string& path) override { return target_.RemoveFile(path); }
  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override {
    return target_.LockFile(path, max_wait);
  }
  DirectoryListing ListDirectory(const std::string& path) override {
    return target_.ListDirectory(path);
  }
  FileStat StatFile(const std::string& path, Links links) override {
    return target_.StatFile(path, links);
  }
  bool MakeDirectory(const std::string& path) override { return target_.MakeDirectory(path); }
  bool CanCreateIn(const std::string& directory) override { return target_.CanCreateIn(directory); }
  bool SyncDirectory(const std::string& directory) override {
    return target_.SyncDirectory(directory);
  }
  void HoldTermination(bool hold) override { target_.HoldTermination(hold); }
  std::optional<std::string> ExecutablePath() override { return target_.ExecutablePath(); }
  std::optional<std::string> LinkTarget(const std::string& path) override {
    return target_.LinkTarget(path);
  }
  LocalTime Now() override { return target_.Now(); }
  std::optional<int> UtcOffsetMinutes() override { return target_.UtcOffsetMinutes(); }
  bool WriteConsole(ConsoleStream stream, std::string_view bytes) override {
    return target_.WriteConsole(stream, bytes);
  }
  bool IsTerminal(ConsoleStream stream) override { return target_.IsTerminal(stream); }
  std::optional<std::string> EnvironmentValue(const std::string& name) override {
    return target_.EnvironmentValue(name);
  }

 private:
  Platform& target_;
};

}  // namespace tabulon

#endif  // TABULON_PLATFORM_FORWARDING_PLATFORM_H_
