// What only the Windows end-to-end tests need: a file that another program
// holds open, and the short names that Windows keeps. In system_windows.cc.
#ifndef TABULON_TESTS_SUPPORT_WINDOWS_SYSTEM_H_
#define TABULON_TESTS_SUPPORT_WINDOWS_SYSTEM_H_

#include <string>

namespace tabulon::testing {

// The file at path (created when missing) held open by this process for
// reading and writing, as a board's file selector may hold its files,
// until destroyed or released: sharing nothing, or sharing reading only.
class HeldOpen {
 public:
  enum class Sharing { kNothing, kReading };
  explicit HeldOpen(const std::string& path, Sharing sharing = Sharing::kNothing);
  ~HeldOpen() { Release(); }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  void Release();

 private:
  void* handle_;
};

// The run lock of another run: an exclusive lock on the first byte of the
// file at path (created when missing), as tabulon takes it, until
// destroyed or released.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path);
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void Release();

 private:
  void* handle_;
};

// The short 8.3 name that the file system keeps for the file at path, or ""
// when it keeps none.
std::string ShortName(const std::string& path);

// The attributes of the file at path that a run keeps, as "attrib" sets
// them; AttributesOf gives kNoFile when there is none.
inline constexpr unsigned kReadOnly = 0x1;
inline constexpr unsigned kHidden = 0x2;
inline constexpr unsigned kSystem = 0x4;
inline constexpr unsigned kArchive = 0x20;
inline constexpr unsigned kNoFile = 0xFFFFFFFF;
unsigned AttributesOf(const std::string& path);
// Sets the attributes of the file at path; false when the system refuses.
bool SetAttributes(const std::string& path, unsigned attributes);

}  // namespace tabulon::testing

#endif  // TABULON_TESTS_SUPPORT_WINDOWS_SYSTEM_H_
