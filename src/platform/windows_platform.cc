// The platform on Windows, in the wide (UTF-16) API throughout, never the
// ANSI code page. Paths come as bytes and go to the system as UTF-16
// (wide_names.h), made absolute and in the extended-length form, so that
// paths beyond 260 characters work; a path whose last part names a device
// (CON, NUL, COM1, ...) is never opened. Names read from a directory come
// back in UTF-8, which the catalogue matches in their code page 866 form.
// Only "file or path not found" (and a name no file can have) means that
// nothing is there; a file that another program holds open without sharing
// it is there and cannot be read. A move onto a file that another program
// holds open is tried again for up to two seconds.
#include <windows.h>
// After windows.h, which they need.
#include <ntsecapi.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

#include "platform/platform.h"
#include "platform/wide_names.h"

namespace tabulon {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::u16string Utf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// A call writes or reads at most this many bytes.
constexpr DWORD kMaxTransfer = 1 << 30;

// Whether path names a device rather than a file: its last part is a
// device name of Windows, or it is in the device namespace ("\\.\").
bool NamesDevice(std::string_view path) {
  std::u16string utf16 = PathToUtf16(path);
  return IsReservedDeviceName(utf16) || utf16.starts_with(u"\\\\.\\");
}

// The path the system opens for path: absolute against the current
// directory, "/" turned into "\", in the extended-length form. nullopt for
// an empty path and for one the system cannot make absolute.
// REQUIRES: !NamesDevice(path).
std::optional<std::wstring> SystemPath(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::u16string utf16 = PathToUtf16(path);
  // A path in the extended-length form is taken as it stands.
  if (utf16.starts_with(u"\\\\?\\")) return Wide(utf16);
  std::wstring given = Wide(utf16);
  std::wstring full(given.size() + MAX_PATH, L'\0');
  for (;;) {
    DWORD length =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    // Too small: length is the size needed, the terminating zero included.
    full.resize(length);
  }
  return Wide(ExtendedLengthPath(Utf16(full)));
}

// The errors that say nothing is there: no such file, no such folder on the
// way, and names that no file can have (no such drive, characters that
// Windows does not allow).
bool IsMissing(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return true;
    default:
      return false;
  }
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (ok()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Gives the handle up to the caller.
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void reset(HANDLE handle) {
    if (ok()) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

// A last-write time in local time by the time-zone rules of its own year, so
// that a summer date keeps its summer offset in winter.
LocalTime ToLocalTime(const FILETIME& utc) {
  constexpr LocalTime kUnknown{1980, 1, 1, 0, 0, 0};
  SYSTEMTIME universal;
  SYSTEMTIME local;
  if (!FileTimeToSystemTime(&utc, &universal)) return kUnknown;
  TIME_ZONE_INFORMATION zone;
  const TIME_ZONE_INFORMATION* rules =
      GetTimeZoneInformationForYear(universal.wYear, nullptr, &zone) ? &zone : nullptr;
  if (!SystemTimeToTzSpecificLocalTime(rules, &universal, &local)) return kUnknown;
  return LocalTime{local.wYear, local.wMonth,  local.wDay,
                   local.wHour, local.wMinute, local.wSecond};
}

std::uint64_t Size64(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

// Writes all of bytes to the handle of a file or a pipe.
bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kMaxTransfer));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

class WindowsInputFile final : public InputFile {
 public:
  explicit WindowsInputFile(HANDLE handle) : handle_(handle) {}

  std::optional<std::size_t> Read(std::span<char> buffer) override {
    if (failed_) return std::nullopt;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), kMaxTransfer));
    DWORD got = 0;
    if (::ReadFile(handle_.get(), buffer.data(), chunk, &got, nullptr)) return got;
    failed_ = true;
    return std::nullopt;
  }

 private:
  Handle handle_;
  bool failed_ = false;
};

class WindowsOutputFile final : public OutputFile {
 public:
  explicit WindowsOutputFile(HANDLE handle) : handle_(handle) {}
  ~WindowsOutputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  bool Write(std::string_view bytes) override { return WriteAll(handle_, bytes); }

  bool Sync() override { return FlushFileBuffers(handle_) != 0; }

  bool Close() override {
    HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

class WindowsFileLock final : public FileLock {
 public:
  explicit WindowsFileLock(HANDLE handle) : handle_(handle) {}
  // Closing the handle would release the lock too; the system does so when
  // the process ends in any way.
  ~WindowsFileLock() override {
    OVERLAPPED range{};
    UnlockFileEx(handle_.get(), 0, 1, 0, &range);
  }

  std::optional<std::string> ReadContents(std::size_t max_size) override {
    std::string bytes;
    std::array<char, 4096> buffer;
    while (bytes.size() < max_size) {
      DWORD want = static_cast<DWORD>(std::min(buffer.size(), max_size - bytes.size()));
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(bytes.size());
      at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(bytes.size()) >> 32);
      DWORD got = 0;
      if (!::ReadFile(handle_.get(), buffer.data(), want, &got, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return std::nullopt;
      }
      if (got == 0) break;
      bytes.append(buffer.data(), got);
    }
    return bytes;
  }

  bool ReplaceContents(std::string_view bytes, Durability durability) override {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle_.get(), start, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(handle_.get()) || !WriteAll(handle_.get(), bytes)) {
      return false;
    }
    return durability == Durability::kCached || FlushFileBuffers(handle_.get()) != 0;
  }

 private:
  Handle handle_;
};

class WindowsPlatform final : public Platform {
 public:
  explicit WindowsPlatform(ConsoleText console_text)
      : console_text_(console_text),
        output_(StandardStream(STD_OUTPUT_HANDLE)),
        error_(StandardStream(STD_ERROR_HANDLE)) {
    // Standard output's colour escapes are understood on a real console.
    if (output_.is_console) {
      restore_mode_ =
          SetConsoleMode(output_.handle, output_.mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    }
  }
  ~WindowsPlatform() override {
    if (restore_mode_) SetConsoleMode(output_.handle, output_.mode);
  }

  OpenedInput OpenInput(const std::string& path) override {
    OpenedInput result;
    // A device is never opened: reading the console or a port would wait.
    if (NamesDevice(path)) {
      result.status = OpenedInput::Status::kNotRegular;
      return result;
    }
    std::optional<std::wstring> system_path = SystemPath(path);
    if (!system_path) return result;  // kMissing
    Handle file(CreateFileW(system_path->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.ok()) {
      DWORD error = GetLastError();
      FileStat stat = StatFile(path, Links::kFollow);
      if (IsMissing(error)) {
        result.status = OpenedInput::Status::kMissing;
      } else if (stat.status == FileStat::Status::kOk && stat.kind == EntryKind::kDirectory) {
        // A folder opens only for its attributes.
        result.status = OpenedInput::Status::kNotRegular;
      } else {
        // No permission, or another program holds the file open without
        // sharing it: there, but not for reading.
        result.status = OpenedInput::Status::kCannotOpen;
      }
      return result;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.get(), &info)) {
      result.status = OpenedInput::Status::kCannotOpen;
      return result;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      result.status = OpenedInput::Status::kNotRegular;
      return result;
    }
    result.status = OpenedInput::Status::kOk;
    result.identity = IdentityOf(info);
    result.file = std::make_unique<WindowsInputFile>(file.release());
    return result;
  }

  TemporaryFile CreateTemporary(const std::string& target) override {
    TemporaryFile result;
    if (NamesDevice(target)) return result;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      std::string path = TemporaryPath(target);
      std::optional<std::wstring> system_path = SystemPath(path);
      if (!system_path) return result;
      // The new file takes the permissions that its folder gives new files.
      HANDLE file = CreateFileW(system_path->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        result.file = std::make_unique<WindowsOutputFile>(file);
        result.path = std::move(path);
        return result;
      }
      DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return result;
    }
    return result;
  }

  std::optional<std::string> LinkTemporary(const std::string& path) override {
    if (NamesDevice(path)) return std::nullopt;
    std::optional<std::wstring> existing = SystemPath(path);
    if (!existing) return std::nullopt;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      std::string link = TemporaryPath(path);
      std::optional<std::wstring> link_path = SystemPath(link);
      if (!link_path) return std::nullopt;
      if (CreateHardLinkW(link_path->c_str(), existing->c_str(), nullptr)) return link;
      DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return std::nullopt;
  }

  bool Rename(const std::string& from, const std::string& to) override {
    if (NamesDevice(from) || NamesDevice(to)) return false;
    std::optional<std::wstring> from_path = SystemPath(from);
    std::optional<std::wstring> to_path = SystemPath(to);
    if (!from_path || !to_path) return false;
    // A read-only file at to would refuse to be replaced: the attribute is
    // cleared for the move, and the file moved takes it (and the others
    // kept) as permission bits are kept on POSIX systems.
    const DWORD replaced = GetFileAttributesW(to_path->c_str());
    const bool replaces =
        replaced != INVALID_FILE_ATTRIBUTES && (replaced & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const bool read_only = replaces && (replaced & FILE_ATTRIBUTE_READONLY) != 0;
    if (read_only && !SetFileAttributesW(to_path->c_str(), replaced & ~FILE_ATTRIBUTE_READONLY)) {
      return false;
    }
    if (!MoveReplacing(*from_path, *to_path)) {
      if (read_only) SetFileAttributesW(to_path->c_str(), replaced);
      return false;
    }
    if (replaces) {
      DWORD moved = GetFileAttributesW(to_path->c_str());
      if (moved != INVALID_FILE_ATTRIBUTES) {
        DWORD wanted = (moved & ~kKeptAttributes) | (replaced & kKeptAttributes);
        if (wanted != moved) SetFileAttributesW(to_path->c_str(), Plain(wanted));
      }
    }
    return true;
  }

  bool RemoveFile(const std::string& path) override {
    if (NamesDevice(path)) return false;
    std::optional<std::wstring> system_path = SystemPath(path);
    if (!system_path) return true;
    if (DeleteFileW(system_path->c_str())) return true;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    return error == ERROR_ACCESS_DENIED && RemoveReadOnly(*system_path);
  }

  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override {
    LockOutcome outcome;
    if (NamesDevice(path)) return outcome;
    std::optional<std::wstring> system_path = SystemPath(path);
    if (!system_path) return outcome;
    // A link at the path is opened itself, never followed, and refused.
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    Handle file(CreateFileW(system_path->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_ALWAYS, kFlags, nullptr));
    if (!file.ok() && GetLastError() == ERROR_ACCESS_DENIED) {
      file.reset(CreateFileW(system_path->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                             kFlags, nullptr));
    }
    if (!file.ok()) return outcome;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.get(), &info) ||
        GetFileType(file.get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + max_wait;
    for (;;) {
      // The first byte, whether or not the file holds it.
      OVERLAPPED range{};
      if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &range)) {
        outcome.status = LockOutcome::Status::kLocked;
        outcome.lock = std::make_unique<WindowsFileLock>(file.release());
        return outcome;
      }
      DWORD error = GetLastError();
      const auto now = std::chrono::steady_clock::now();
      if (error != ERROR_LOCK_VIOLATION || now >= deadline) {
        outcome.status = error == ERROR_LOCK_VIOLATION ? LockOutcome::Status::kBusy
                                                       : LockOutcome::Status::kError;
        return outcome;
      }
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          deadline - now, std::chrono::milliseconds(20)));
    }
  }

  DirectoryListing ListDirectory(const std::string& path) override {
    DirectoryListing listing;
    std::optional<std::wstring> pattern;
    if (!NamesDevice(path)) pattern = SystemPath(path.empty() ? "." : path);
    if (!pattern) {
      listing.status = DirectoryListing::Status::kMissing;
      return listing;
    }
    if (pattern->back() != L'\\') pattern->push_back(L'\\');
    pattern->push_back(L'*');
    WIN32_FIND_DATAW entry;
    // The standard level, not the basic one: it holds the short names.
    HANDLE find = FindFirstFileExW(pattern->c_str(), FindExInfoStandard, &entry,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      // Nothing matches "*" only in an empty root folder, which has no ".".
      if (error == ERROR_FILE_NOT_FOUND) return listing;
      // A file where the folder should be: not a folder, as on Linux.
      bool missing = IsMissing(error) || error == ERROR_DIRECTORY;
      listing.status =
          missing ? DirectoryListing::Status::kMissing : DirectoryListing::Status::kError;
      return listing;
    }
    do {
      std::wstring_view name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      // A name with a lone surrogate has no byte form that leads back to
      // it; no listed name can name it, so it is left out.
      std::optional<std::string> utf8 = Utf16ToUtf8(Utf16(name));
      if (!utf8) continue;
      listing.names.push_back(std::move(*utf8));
      listing.short_names.push_back(Utf16ToUtf8(Utf16(entry.cAlternateFileName)).value_or(""));
    } while (FindNextFileW(find, &entry));
    bool failed = GetLastError() != ERROR_NO_MORE_FILES;
    FindClose(find);
    if (failed) {
      listing.status = DirectoryListing::Status::kError;
      listing.names.clear();
      listing.short_names.clear();
    }
    return listing;
  }

  FileStat StatFile(const std::string& path, Links links) override {
    FileStat result;
    // A device is no file of any folder: there is nothing to catalogue or
    // to replace (and a file that carries a device name is never opened).
    if (NamesDevice(path)) return result;  // kMissing
    std::optional<std::wstring> system_path = SystemPath(path);
    if (!system_path) return result;  // kMissing
    // Only the attributes are asked for, which no sharing mode refuses.
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (links == Links::kDoNotFollow) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    Handle file(CreateFileW(system_path->c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                            OPEN_EXISTING, flags, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.ok() || !GetFileInformationByHandle(file.get(), &info)) {
      result.status =
          IsMissing(GetLastError()) ? FileStat::Status::kMissing : FileStat::Status::kError;
      return result;
    }
    result.status = FileStat::Status::kOk;
    if (links == Links::kDoNotFollow &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      result.kind = EntryKind::kLink;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      result.kind = EntryKind::kDirectory;
    } else {
      result.kind =
          GetFileType(file.get()) == FILE_TYPE_DISK ? EntryKind::kRegular : EntryKind::kOther;
    }
    result.size = Size64(info.nFileSizeHigh, info.nFileSizeLow);
    result.last_write = ToLocalTime(info.ftLastWriteTime);
    result.identity = IdentityOf(info);
    return result;
  }

  // Not asked of the system: whether a file may be created in a folder is
  // known only by creating one.
  bool MakeDirectory(const std::string& path) override {
    if (NamesDevice(path)) return false;
    std::optional<std::wstring> system_path = SystemPath(path);
    if (!system_path) return false;
    if (CreateDirectoryW(system_path->c_str(), nullptr)) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    DWORD attributes = GetFileAttributesW(system_path->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  bool CanCreateIn(const std::string&) override { return true; }

  // Every move is written through (MOVEFILE_WRITE_THROUGH) by the time it
  // returns.
  bool SyncDirectory(const std::string&) override { return true; }

  // Holds nothing back: this platform leaves the console's control events
  // to their default handling.
  void HoldTermination(bool) override {}

  std::optional<std::string> ExecutablePath() override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) return std::nullopt;
      if (length < path.size()) {
        path.resize(length);
        break;
      }
      // Cut short; no path is longer than 32767 characters.
      if (path.size() > 32768) return std::nullopt;
      path.resize(path.size() * 2);
    }
    // With symbolic links resolved, as the file's final path.
    Handle file(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.ok()) {
      std::wstring final_path(path.size() + MAX_PATH, L'\0');
      DWORD length = GetFinalPathNameByHandleW(file.get(), final_path.data(),
                                               static_cast<DWORD>(final_path.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      if (length > 0 && length < final_path.size()) {
        final_path.resize(length);
        // "\\?\C:\..." as "C:\...": the paths beside it are built from it.
        if (final_path.starts_with(L"\\\\?\\") && final_path.size() > 6 && final_path[5] == L':') {
          final_path.erase(0, 4);
        }
        path = std::move(final_path);
      }
    }
    return Utf16ToUtf8(Utf16(path));
  }

  LocalTime Now() override {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  }

  std::optional<int> UtcOffsetMinutes() override {
    // The same instant in UTC and in local time, 100-nanosecond ticks apart.
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    if (!FileTimeToLocalFileTime(&utc, &local)) return std::nullopt;
    auto ticks = [](const FILETIME& time) {
      return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                       time.dwLowDateTime);
    };
    return static_cast<int>((ticks(local) - ticks(utc)) / 600000000);
  }

  bool WriteConsole(ConsoleStream stream, std::string_view bytes) override {
    const Stream& to = stream == ConsoleStream::kError ? error_ : output_;
    if (to.handle == nullptr || to.handle == INVALID_HANDLE_VALUE) return false;
    if (!to.is_console) return WriteAll(to.handle, bytes);
    std::wstring text =
        Wide(console_text_ == ConsoleText::kUtf8 ? Utf8ToUtf16Lossy(bytes) : Cp866ToUtf16(bytes));
    std::wstring_view rest = text;
    while (!rest.empty()) {
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
      DWORD written = 0;
      if (!WriteConsoleW(to.handle, rest.data(), chunk, &written, nullptr) || written == 0) {
        return false;
      }
      rest.remove_prefix(written);
    }
    return true;
  }

  bool IsTerminal(ConsoleStream stream) override {
    if (stream == ConsoleStream::kOutput) {
      return output_.is_console &&
             (restore_mode_ || (output_.mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0);
    }
    return error_.is_console && (error_.mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  }

  std::optional<std::string> EnvironmentValue(const std::string& name) override {
    const std::wstring wide_name = Wide(Utf8ToUtf16Lossy(name));
    std::wstring value(64, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
      SetLastError(ERROR_SUCCESS);
      const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), value.data(),
                                                 static_cast<DWORD>(value.size()));
      if (size == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
      }
      if (size < value.size()) {
        value.resize(size);
        return Utf16ToUtf8Lossy(Utf16(value));
      }
      value.assign(size, L'\0');  // the size it needs, with its ending zero
    }
    return std::nullopt;  // a value that keeps growing
  }

 private:
  // A standard stream. A real console shows characters: the text goes to it
  // in UTF-16. Files and pipes get the bytes.
  struct Stream {
    HANDLE handle = nullptr;
    bool is_console = false;
    DWORD mode = 0;  // the console's mode when is_console
  };
  static Stream StandardStream(DWORD which) {
    Stream stream;
    stream.handle = GetStdHandle(which);
    stream.is_console = stream.handle != nullptr && stream.handle != INVALID_HANDLE_VALUE &&
                        GetConsoleMode(stream.handle, &stream.mode);
    return stream;
  }

  // The attributes that a replaced file passes on to the file moved over it.
  static constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                           FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

  // attributes as SetFileAttributesW takes them: FILE_ATTRIBUTE_NORMAL for
  // none.
  static DWORD Plain(DWORD attributes) {
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  }

  // Moves from over to, replacing a file there. A file at to that another
  // program holds open (the board's selector reading the set) cannot be
  // replaced until it lets go: the move is tried again for up to two
  // seconds.
  static bool MoveReplacing(const std::wstring& from, const std::wstring& to) {
    const auto deadline = std::chrono::steady_clock::now() + kSharingWait;
    for (;;) {
      if (MoveFileExW(from.c_str(), to.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
      }
      DWORD error = GetLastError();
      if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
          std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(kSharingPause);
    }
  }

  // Removes a read-only file at path: the attribute is cleared first, and
  // set again on the file when it has another name that stays (a second
  // name removed while the first one stays). False, with the attribute as
  // it was, when the file is not read-only or cannot be removed.
  static bool RemoveReadOnly(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
      return false;
    }
    // Held while the name goes, so that the file's other names can be
    // reached through it.
    Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    const bool other_names =
        file.ok() && GetFileInformationByHandle(file.get(), &info) && info.nNumberOfLinks > 1;
    if (!SetFileAttributesW(path.c_str(), Plain(attributes & ~FILE_ATTRIBUTE_READONLY))) {
      return false;
    }
    if (!DeleteFileW(path.c_str())) {
      SetFileAttributesW(path.c_str(), attributes);
      return false;
    }
    if (other_names) {
      FILE_BASIC_INFO basic{};
      basic.FileAttributes = attributes;
      SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic);
    }
    return true;
  }

  static constexpr int kAttempts = 100;
  static constexpr std::chrono::milliseconds kSharingWait{2000};
  static constexpr std::chrono::milliseconds kSharingPause{50};

  // target followed by kTemporaryMark and six random letters or digits.
  std::string TemporaryPath(const std::string& target) {
    TemporaryNameBytes random{};
    if (!RtlGenRandom(random.data(), static_cast<ULONG>(random.size()))) {
      LARGE_INTEGER now;
      QueryPerformanceCounter(&now);
      random = TemporaryNameBytesFrom(
          static_cast<std::uint64_t>(GetCurrentProcessId()) * 0x9E3779B97F4A7C15u ^
          static_cast<std::uint64_t>(now.QuadPart) ^ (++names_made_ << 40));
    }
    return TemporaryPathOf(target, random);
  }

  ConsoleText console_text_;
  Stream output_;
  Stream error_;
  bool restore_mode_ = false;
  std::uint64_t names_made_ = 0;
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform(ConsoleText console_text) {
  return std::make_unique<WindowsPlatform>(console_text);
}

std::vector<std::string> ProgramArguments(int, char**) {
  // The UTF-16 command line, not argv: argv holds the arguments in the ANSI
  // code page, where a Cyrillic path may not survive.
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> result;
  // A lone surrogate becomes U+FFFD, naming no file.
  for (int i = 1; i < count; ++i) result.push_back(Utf16ToUtf8Lossy(Utf16(arguments[i])));
  LocalFree(arguments);
  return result;
}

bool WriteStandardOutput(std::string_view bytes) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  return output != nullptr && output != INVALID_HANDLE_VALUE && WriteAll(output, bytes);
}

}  // namespace tabulon
