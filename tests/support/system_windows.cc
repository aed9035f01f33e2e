// The end-to-end tests' system on Windows: CreateProcessW with a pipe, paths
// in UTF-16 as tabulon makes them, and a copy of tabulon whose clock the
// environment fixes (tests/fixed_clock/fixed_clock_main.cc), since no library
// can be preloaded into a Windows program.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "platform/wide_names.h"
#include "support/system.h"
#include "support/windows_system.h"

namespace tabulon::testing {
namespace {

// Starts and watches child programs and prepares files for the end-to-end tests through Win32
// calls. UTF-8 paths with "/" come in, are widened to UTF-16 with "\" and go to the system.
// StartProgram builds one quoted command line, an environment block and the standard handles, and
// hands back a RunningProgram that owns the process handle and, for piped output, the read end.
// WaitForOutput and Wait both append to the same console text, and Wait must come before the exit
// status can be known. The hold and lock classes each own one raw handle until released.
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// wchar_t is 16 bits wide on Windows, so copying unit by unit into a u16string, and back in Wide,
// loses nothing.
std::string Utf8(std::wstring_view text) {
  return Utf16ToUtf8Lossy(std::u16string(text.begin(), text.end()));
}

// path in UTF-16 with "\" separators; in the extended-length form when
// absolute.
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Wide(PathToUtf16(path));
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  // The extended-length prefix lifts the MAX_PATH limit but also turns off the system's own path
  // clean-up, so "/" has to be replaced first. "C:/a/b" becomes "\\?\C:\a\b"; a relative path such
  // as "a/b" becomes "a\b" without a prefix, which would not be valid there.
  bool absolute = wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\';
  return absolute ? L"\\\\?\\" + wide : wide;
}

// Windows' quoting of one argument, as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument) {
  // Backslashes alone need no quoting. An empty argument does: unquoted it would vanish from the
  // command line.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal except in a run that ends at a quote, so only such a run is doubled,
    // with one more to escape the quote itself. One backslash before a quote gives 2 * 1 + 1 = 3
    // backslashes and then the quote; one before a letter stays one.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  // The closing quote follows these, so they are doubled to keep it from being read as an escaped
  // quote.
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

// The environment of this process with the settings of extra on top, as a
// block for CreateProcessW.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
  std::vector<std::wstring> settings;
  wchar_t* strings = GetEnvironmentStringsW();
  // The block is a row of null-terminated strings, ended by an empty one.
  for (const wchar_t* s = strings; *s != L'\0'; s += wcslen(s) + 1) settings.emplace_back(s);
  FreeEnvironmentStringsW(strings);
  auto name_of = [](const std::wstring& setting) {
    // The search starts at index 1 because Windows keeps entries such as "=C:=C:\dir", whose names
    // begin with "=".
    return setting.substr(0, setting.find(L'=', 1));
  };
  for (const std::string& setting : extra) {
    std::wstring wide = Wide(PathToUtf16(setting));
    // Names are compared without regard to case, as Windows treats them. A setting also replaces
    // an earlier one of the same name within extra, so the last one wins.
    std::erase_if(settings, [&](const std::wstring& s) {
      return CompareStringOrdinal(name_of(s).c_str(), -1, name_of(wide).c_str(), -1, TRUE) ==
             CSTR_EQUAL;
    });
    settings.push_back(wide);
  }
  std::wstring block;
  for (const std::wstring& setting : settings) block += setting + L'\0';
  block.push_back(L'\0');
  return block;
}

// Sole owner of a Win32 handle. Null and INVALID_HANDLE_VALUE both count as holding none, since
// Win32 calls differ in which they return on failure.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  // For calls that store a handle through a pointer. Whatever is held already is overwritten
  // without being closed, so use it on an empty Handle.
  HANDLE* out() { return &handle_; }
  bool ok() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  void Close() { Reset(INVALID_HANDLE_VALUE); }
  void Reset(HANDLE handle) {
    if (ok()) CloseHandle(handle_);
    handle_ = handle;
  }
  // Passes ownership to the caller: the handle stays open and the destructor has nothing left to
  // close.
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// Empties the folder depth first, since RemoveDirectoryW takes only an empty one. Failures are not
// reported.
void RemoveTreeWide(const std::wstring& path) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      // In a do-while loop, continue still evaluates the condition, so FindNextFileW moves on to
      // the next entry.
      if (name == L"." || name == L"..") continue;
      std::wstring child = path + L"\\" + name;
      // DeleteFileW refuses a read-only file, so the attributes are cleared first.
      SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTreeWide(child);
      } else {
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &entry));
    // An open search keeps hold of the folder, so it is closed before the folder is removed.
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

// Shifts the Unix epoch to that of FILETIME and splits the 64-bit count into its two halves. A
// unix_time of 0 gives 116444736000000000 ticks.
FILETIME ToFileTime(std::int64_t unix_time) {
  // 100-nanosecond steps since 1601-01-01.
  auto ticks = static_cast<std::uint64_t>((unix_time + 11644473600) * 10000000);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

}  // namespace

std::string MakeScratchDirectory() {
  static std::atomic<unsigned> counter{0};
  wchar_t temp[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // When the buffer is too small, GetTempPathW returns the size it needs, which is why a length
  // above MAX_PATH is a failure too.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("GetTempPathW");
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring path = std::wstring(temp, length) + L"tabulon-e2e-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) +
                        L"-" + std::to_wstring(GetTickCount64());
    // CreateDirectoryW fails on a name that exists, so success means the folder is new. The
    // counter has moved on by the next attempt, which therefore tries another name.
    if (CreateDirectoryW(path.c_str(), nullptr)) {
      std::string utf8 = Utf8(path);
      std::replace(utf8.begin(), utf8.end(), '\\', '/');
      return utf8;
    }
  }
  throw std::runtime_error("cannot make a scratch folder");
}

void RemoveTree(const std::string& path) { RemoveTreeWide(SystemPath(path)); }

std::filesystem::path FsPath(const std::string& path) { return SystemPath(path); }

std::string NameBytes(const std::filesystem::path& path) { return Utf8(path.filename().wstring()); }

void SetLastWriteTime(const std::string& path, std::int64_t unix_time) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, so this works on folders as
  // well as files.
  Handle file(CreateFileW(SystemPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  FILETIME time = ToFileTime(unix_time);
  // The null leaves the creation time alone; the access and write times are both set.
  if (!file.ok() || !SetFileTime(file.get(), nullptr, &time, &time)) {
    throw std::runtime_error("cannot set the time of " + path);
  }
}

void SetFileSize(const std::string& path, std::int64_t size) {
  Handle file(CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER end;
  end.QuadPart = size;
  // SetEndOfFile cuts or extends the file at the current file pointer, so the pointer has to be
  // moved first.
  if (!file.ok() || !SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) ||
      !SetEndOfFile(file.get())) {
    throw std::runtime_error("cannot size " + path);
  }
}

struct RunningProgram::Process {
  Handle process;
  Handle output;  // the read end of its standard output, or none
};

RunningProgram::RunningProgram(std::unique_ptr<Process> process) : process_(std::move(process)) {}

// A program that nobody waited for is ended here, so none outlives its test.
RunningProgram::~RunningProgram() {
  if (!waited_) {
    Kill();
    Wait();
  }
}

bool RunningProgram::WaitForOutput(const std::string& text) {
  char buffer[4096];
  // The whole text so far is searched before each read, so text that arrived earlier is found
  // without blocking, and so is text split between two reads. False means the output ended, or was
  // never piped, without it.
  while (console_.find(text) == std::string::npos) {
    DWORD got = 0;
    if (!process_->output.ok() ||
        !::ReadFile(process_->output.get(), buffer, sizeof buffer, &got, nullptr) || got == 0) {
      return false;
    }
    console_.append(buffer, got);
  }
  return true;
}

// Wait then reports 137 as the status, unless the program had already ended by itself.
void RunningProgram::Kill() { TerminateProcess(process_->process.get(), 137); }

void RunningProgram::Signal(int) { throw std::runtime_error("Windows has no signals"); }

bool RunningProgram::AllProcessesEnded() const {
  throw std::runtime_error("a witness descriptor that Windows does not have");
}

RunResult RunningProgram::Wait() {
  RunResult result;
  if (process_->output.ok()) {
    char buffer[4096];
    DWORD got = 0;
    // The pipe is drained before waiting for the process: a child with more output than the pipe
    // holds would block in its write and never end. ReadFile fails once the last write end is
    // closed, which ends the loop.
    while (::ReadFile(process_->output.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
      console_.append(buffer, got);
    }
    process_->output.Close();
  }
  WaitForSingleObject(process_->process.get(), INFINITE);
  waited_ = true;
  result.console = console_;
  DWORD status = 0;
  if (!GetExitCodeProcess(process_->process.get(), &status)) {
    result.console += "[no exit status: error " + std::to_string(GetLastError()) + "]";
    return result;
  }
  result.status = static_cast<int>(status);
  return result;
}

std::unique_ptr<RunningProgram> StartProgram(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const std::string& directory,
                                             const std::vector<std::string>& env,
                                             const RunOptions& options) {
  // Options with no counterpart here are refused rather than ignored, so a test cannot pass
  // without the condition it asked for.
  if (options.output == RunOptions::Output::kFull || options.ignore_sigpipe ||
      options.file_size_limit || options.address_space_limit || options.umask ||
      options.sync_delay_ms || options.rename_delay_ms || options.remove_binary ||
      options.witness) {
    throw std::runtime_error("a way of starting a program that Windows does not have");
  }
  std::wstring command_line = Quoted(Wide(PathToUtf16(program)));
  for (const std::string& arg : args) command_line += L" " + Quoted(Wide(PathToUtf16(arg)));
  std::wstring environment = EnvironmentBlock(env);
  std::wstring cwd = Wide(PathToUtf16(directory));
  std::replace(cwd.begin(), cwd.end(), L'/', L'\\');

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle read_end;
  // This process's copy closes when the function returns. Were it kept open, the reads in Wait
  // would never see the end of the pipe.
  Handle write_end;
  if (!CreatePipe(read_end.out(), write_end.out(), &inherited, 0)) {
    throw std::runtime_error("CreatePipe");
  }
  // The child must not inherit the read end: holding a reader of its own pipe, it would never meet
  // a broken one.
  SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0);
  // The reader is gone before the program starts.
  if (options.output == RunOptions::Output::kBrokenPipe) read_end.Close();
  // Standard input reads as empty from NUL, which also stands in for standard error when there is
  // no handle for that.
  Handle nothing(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                             nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing.get();
  startup.hStdOutput =
      options.output == RunOptions::Output::kClosed ? INVALID_HANDLE_VALUE : write_end.get();
  // The child's own complaints, if any, go where the test's go.
  Handle errors;
  // A relative error_file is resolved against this process's current folder, not against
  // directory, because it is opened here.
  if (!options.error_file.empty()) {
    std::wstring path = Wide(PathToUtf16(options.error_file));
    std::replace(path.begin(), path.end(), L'/', L'\\');
    errors.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!errors.ok()) throw std::runtime_error("cannot create " + options.error_file);
  } else {
    // The duplicate is made inheritable, which this process's own standard error handle need not
    // be.
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(),
                    errors.out(), 0, TRUE, DUPLICATE_SAME_ACCESS);
  }
  startup.hStdError = errors.ok() ? errors.get() : nothing.get();
  PROCESS_INFORMATION process{};
  // A start that the system refuses is tried twice more: the tests are
  // about what the program does once it runs (under wine on a loaded
  // machine a run once ended without a status and without output).
  for (int attempt = 1;; ++attempt) {
    // With no application name given, the program is taken from the first quoted word of the
    // command line. CreateProcessW may write into that buffer, hence data() on a string that is
    // not const.
    if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                       cwd.empty() ? nullptr : cwd.c_str(), &startup, &process)) {
      break;
    }
    if (attempt == 3) {
      throw std::runtime_error("cannot start " + program + ": error " +
                               std::to_string(GetLastError()));
    }
    Sleep(200);
  }
  // Closing the handle does not stop the thread; only the process handle is needed from here on.
  CloseHandle(process.hThread);
  auto started = std::make_unique<RunningProgram::Process>();
  started->process.Reset(process.hProcess);
  // In the other modes output stays empty, so WaitForOutput returns false and Wait goes straight
  // to the process.
  if (options.output == RunOptions::Output::kPipe) started->output.Reset(read_end.Release());
  return std::make_unique<RunningProgram>(std::move(started));
}

std::vector<std::string> TabulonEnvironment(const RunOptions& options) {
  // The time zone of a child is its parent's here: the tests run in UTC.
  return {"TABULON_TEST_NOW=" + std::to_string(options.unix_now)};
}

std::string AsTheSystemReports(const std::string& path) {
  std::string reported = path;
  std::replace(reported.begin(), reported.end(), '/', '\\');
  return reported;
}

bool HasPosixFileModes() { return false; }

bool PathsIgnoreCase() { return true; }

// A conflicting open by another program fails with a sharing violation for as long as the handle
// lives. With kReading, others may open the file for reading, provided they in turn share writing,
// since this handle has write access.
HeldOpen::HeldOpen(const std::string& path, Sharing sharing)
    : handle_(CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                          sharing == Sharing::kReading ? FILE_SHARE_READ : 0, nullptr, OPEN_ALWAYS,
                          0, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path + " open");
}

void HeldOpen::Release() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  // Marks the handle as gone, so that the destructor after an explicit Release does not close it
  // twice.
  handle_ = INVALID_HANDLE_VALUE;
}

// The file is shared in full, so others can open it and only their locking conflicts. The zeroed
// OVERLAPPED puts the range at offset 0, and the 1 and 0 passed are the low and high halves of its
// length. A lock already held elsewhere throws at once instead of waiting.
HeldLock::HeldLock(const std::string& path)
    : handle_(CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, 0, nullptr)) {
  OVERLAPPED range{};
  if (handle_ == INVALID_HANDLE_VALUE ||
      !LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    throw std::runtime_error("cannot lock " + path);
  }
}

// The system drops the lock when the handle is closed, so there is no separate unlock.
void HeldLock::Release() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

unsigned AttributesOf(const std::string& path) {
  return GetFileAttributesW(SystemPath(path).c_str());
}

// An attributes value of 0 is passed as FILE_ATTRIBUTE_NORMAL, the Win32 value for having no other
// attribute set.
bool SetAttributes(const std::string& path, unsigned attributes) {
  return SetFileAttributesW(SystemPath(path).c_str(),
                            attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

std::string ShortName(const std::string& path) {
  std::wstring full = SystemPath(path);
  wchar_t buffer[1024];
  DWORD length = GetShortPathNameW(full.c_str(), buffer, 1024);
  // A result of 1024 or more is the size that would have been needed, not a name, so it gives ""
  // just as a failure does.
  if (length == 0 || length >= 1024) return "";
  std::wstring_view name(buffer, length);
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name.
  return Utf8(name.substr(name.find_last_of(L'\\') + 1));
}

}  // namespace tabulon::testing
