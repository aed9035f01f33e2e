// tabulon for the end-to-end tests where no library can be preloaded to fix
// its clock (Windows): the run and the real platform of tabulon, except that
// "now" is the Unix time in the environment variable TABULON_TEST_NOW, read
// as UTC. Only the test build makes this program, and only the tests run it
// (as bin/tabulon.exe of an area); tabulon itself reads no environment.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "base/calendar.h"
#include "output/run_outcome.h"
#include "platform/platform.h"
#include "tabulon/run.h"

namespace tabulon {
namespace {

class FixedClockPlatform final : public Platform {
 public:
  FixedClockPlatform(std::unique_ptr<Platform> system, const LocalTime& now)
      : system_(std::move(system)), now_(now) {}

  OpenedInput OpenInput(const std::string& path) override { return system_->OpenInput(path); }
  TemporaryFile CreateTemporary(const std::string& target) override {
    return system_->CreateTemporary(target);
  }
  std::optional<std::string> LinkTemporary(const std::string& path) override {
    return system_->LinkTemporary(path);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return system_->Rename(from, to);
  }
  bool RemoveFile(const std::string& path) override { return system_->RemoveFile(path); }
  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override {
    return system_->LockFile(path, max_wait);
  }
  DirectoryListing ListDirectory(const std::string& path) override {
    return system_->ListDirectory(path);
  }
  FileStat StatFile(const std::string& path, Links links) override {
    return system_->StatFile(path, links);
  }
  std::optional<std::string> ExecutablePath() override { return system_->ExecutablePath(); }
  LocalTime Now() override { return now_; }
  bool WriteConsole(std::string_view bytes) override { return system_->WriteConsole(bytes); }

 private:
  std::unique_ptr<Platform> system_;
  LocalTime now_;
};

}  // namespace
}  // namespace tabulon

int main(int argc, char** argv) {
  const char* fixed = std::getenv("TABULON_TEST_NOW");
  if (fixed == nullptr) {
    std::fputs("tabulon-fixed-clock: TABULON_TEST_NOW is not set\n", stderr);
    return 125;
  }
  try {
    tabulon::FixedClockPlatform platform(
        tabulon::MakeSystemPlatform(tabulon::ConsoleText::kCp866),
        tabulon::NormaliseWide(1970, 1, 1, 0, 0, std::atoll(fixed)));
    return tabulon::RunTabulon(tabulon::ProgramArguments(argc, argv), platform);
  } catch (const std::bad_alloc&) {
    return tabulon::WriteStandardOutput("Out of memory\n") ? tabulon::kExitFailure
                                                           : tabulon::kExitFileError;
  }
}
