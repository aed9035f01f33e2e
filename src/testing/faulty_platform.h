// A wrapper over any platform, the in-memory one or the system's, whose
// switches make chosen calls fail, so that a test can fail each step of a
// run in turn. It logs every call that passes through it, as the in-memory
// platform does; a call that a switch fails does not reach the platform
// below, so nothing changes there. The files and locks it hands out are
// wrapped too, for the switches on reads, writes, syncs and closes and on
// what a lock reads and writes.
#ifndef TABULON_TESTING_FAULTY_PLATFORM_H_
#define TABULON_TESTING_FAULTY_PLATFORM_H_

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forwarding_platform.h"
#include "testing/platform_calls.h"

namespace tabulon {

class FaultyPlatform final : public ForwardingPlatform {
 public:
  using Call = PlatformCall;
  using CallRecord = PlatformCallRecord;

  // REQUIRES: target outlives this platform and the files it hands out.
  explicit FaultyPlatform(Platform& target) : ForwardingPlatform(target) {}

  // Switches that make calls fail.
  std::set<std::string> unopenable;  // OpenInput and CreateTemporary fail to open
  std::set<std::string> unreadable;  // InputFile::Read or ListDirectory fails
  // Writes to a file made for this target fail past this many bytes; the
  // bytes up to it are written.
  std::map<std::string, std::size_t> write_limit;
  std::set<std::pair<Call, std::string>> failing;  // every such call fails
  // The call with this index in calls fails (counting from 0).
  std::optional<std::size_t> fail_call;
  // The call with this index in calls throws std::bad_alloc, once.
  std::optional<std::size_t> throw_at_call;
  // When set, a console write (to either stream) that does not fit in this
  // many bytes fails, and one that is written takes its bytes off.
  std::optional<std::size_t> console_room;
  // The most bytes one InputFile::Read asks of the file below. REQUIRES: >= 1.
  std::size_t read_piece = std::numeric_limits<std::size_t>::max();
  std::set<std::string> read_only;  // CanCreateIn is false for these directories

  // Every call of the kinds of Call that came through, failed or not, in order.
  std::vector<CallRecord> calls;

  OpenedInput OpenInput(const std::string& path) override;
  TemporaryFile CreateTemporary(const std::string& target) override;
  std::optional<std::string> LinkTemporary(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& path) override;
  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override;
  DirectoryListing ListDirectory(const std::string& path) override;
  FileStat StatFile(const std::string& path, Links links) override;
  bool CanCreateIn(const std::string& directory) override;
  bool SyncDirectory(const std::string& directory) override;
  bool WriteConsole(ConsoleStream stream, std::string_view bytes) override;

  // Logs a call and tells whether a switch makes it fail; throws
  // std::bad_alloc at throw_at_call.
  bool Fails(Call call, const std::string& path);
};

}  // namespace tabulon

#endif  // TABULON_TESTING_FAULTY_PLATFORM_H_
