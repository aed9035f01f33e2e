// The Windows platform on the real disk, in a scratch folder: UTF-16 names,
// short names, devices, sharing, a move onto a file held open, long paths,
// sizes and local times. What every system's platform does, publishing and
// the run lock among it, is checked in platform_contract_test.cc.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/wide_names.h"

namespace tabulon {
namespace {

std::wstring Wide(std::string_view utf8) {
  std::u16string text = PathToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

// A scratch folder, its path in UTF-8 with "\" separators, and files made
// in it with the system's own calls.
class WindowsPlatformTest : public ::testing::Test {
 protected:
  WindowsPlatformTest() : platform_(MakeSystemPlatform(ConsoleText::kCp866)) {
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::wstring path = std::wstring(temp, length) + L"tabulon-platform-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount64());
    EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    root_ = Utf16ToUtf8(std::u16string(path.begin(), path.end())).value();
  }
  ~WindowsPlatformTest() override { RemoveTree(L"\\\\?\\" + Wide(root_)); }

  // Makes the file at the path below the folder, in the extended-length
  // form so that any name is taken literally, holding bytes and written at
  // unix_time.
  void MakeFile(const std::string& relative, const std::string& bytes,
                std::int64_t unix_time = 1078910120) {
    HANDLE file = CreateFileW((L"\\\\?\\" + Wide(Path(relative))).c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << relative;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    auto ticks = static_cast<std::uint64_t>((unix_time + 11644473600) * 10000000);
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
  }
  void MakeFolder(const std::string& relative) {
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Wide(Path(relative))).c_str(), nullptr)) << relative;
  }

  std::string Path(const std::string& relative) const { return root_ + "\\" + relative; }

  static void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          RemoveTree(path + L"\\" + name);
        } else {
          DeleteFileW((path + L"\\" + name).c_str());
        }
      } while (FindNextFileW(find, &entry));
      FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
  }

  // The whole file at path, or "<unread>" when it cannot be read.
  std::string Contents(const std::string& path) {
    ReadResult read = platform_->ReadFile(path);
    return read.status == ReadResult::Status::kOk ? read.bytes : "<unread>";
  }
  FileStat Stat(const std::string& relative, Links links = Links::kFollow) {
    return platform_->StatFile(Path(relative), links);
  }
  // Opens the file at the relative path as another program would, sharing
  // it as share says.
  HANDLE Hold(const std::string& relative, DWORD share) {
    return CreateFileW(Wide(Path(relative)).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0,
                       nullptr);
  }
  // Writes bytes into a new temporary file of target, synced and closed;
  // returns its path.
  std::string Temporary(const std::string& target, const std::string& bytes) {
    TemporaryFile temporary = platform_->CreateTemporary(target);
    EXPECT_NE(temporary.file, nullptr) << target;
    if (temporary.file == nullptr) return "";
    EXPECT_TRUE(temporary.file->Write(bytes));
    EXPECT_TRUE(temporary.file->Sync());
    EXPECT_TRUE(temporary.file->Close());
    return temporary.path;
  }

  std::unique_ptr<Platform> platform_;
  std::string root_;
};

TEST_F(WindowsPlatformTest, ListsUtf16NamesInUtf8WithTheirShortNames) {
  // Отчёт 2004.txt, and a name that code page 866 cannot write.
  const std::string report = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 2004.txt";
  const std::string euro = "price \xE2\x82\xAC.txt";
  MakeFile(report, "12345");
  MakeFile(euro, "1");
  MakeFile("README.TXT", "");
  MakeFolder("sub");
  DirectoryListing listing = platform_->ListDirectory(root_);
  ASSERT_EQ(listing.status, DirectoryListing::Status::kOk);
  ASSERT_EQ(listing.short_names.size(), listing.names.size());
  std::multiset<std::string> names(listing.names.begin(), listing.names.end());
  EXPECT_EQ(names, (std::multiset<std::string>{"README.TXT", "sub", report, euro}));
  for (std::size_t i = 0; i < listing.names.size(); ++i) {
    // A name that is a short name already has no second one; the others
    // have one of at most 8 and 3 characters, which names the same file.
    const std::string& short_name = listing.short_names[i];
    if (listing.names[i] == "README.TXT" || listing.names[i] == "sub") {
      EXPECT_TRUE(short_name.empty() || short_name == listing.names[i]) << short_name;
    } else {
      ASSERT_FALSE(short_name.empty()) << listing.names[i];
      EXPECT_LE(short_name.size(), 12u) << listing.names[i];
      EXPECT_EQ(Stat(short_name).identity, Stat(listing.names[i]).identity);
    }
  }
  // The names come back to the files they name.
  FileStat stat = Stat(report);
  ASSERT_EQ(stat.status, FileStat::Status::kOk);
  EXPECT_EQ(stat.size, 5u);
  EXPECT_EQ(stat.kind, EntryKind::kRegular);
  EXPECT_EQ(Stat("sub").kind, EntryKind::kDirectory);
  EXPECT_EQ(Contents(Path(euro)), "1");
  // The same name in code page 866 names the same file.
  EXPECT_EQ(Contents(root_ + "\\\x8E\xE2\xE7\xF1\xE2 2004.txt"), "12345");
}

TEST_F(WindowsPlatformTest, TellsMissingFromWhatCannotBeOpened) {
  MakeFolder("folder");
  MakeFile("file.txt", "x");
  for (const char* missing : {"none.txt", "none\\file.txt", "a<b.txt"}) {
    EXPECT_EQ(platform_->OpenInput(Path(missing)).status, OpenedInput::Status::kMissing) << missing;
    EXPECT_EQ(Stat(missing).status, FileStat::Status::kMissing) << missing;
  }
  EXPECT_EQ(platform_->OpenInput("").status, OpenedInput::Status::kMissing);
  EXPECT_EQ(platform_->OpenInput(Path("folder")).status, OpenedInput::Status::kNotRegular);
  EXPECT_EQ(platform_->ListDirectory(Path("none")).status, DirectoryListing::Status::kMissing);
  EXPECT_EQ(platform_->ListDirectory(Path("file.txt")).status, DirectoryListing::Status::kMissing);
  EXPECT_EQ(platform_->CreateTemporary(Path("none\\x.nmf")).file, nullptr);
  // A file opened for reading is the file that StatFile examines.
  OpenedInput input = platform_->OpenInput(Path("file.txt"));
  ASSERT_EQ(input.status, OpenedInput::Status::kOk);
  EXPECT_EQ(input.identity, Stat("file.txt").identity);
  EXPECT_NE(input.identity, Stat("folder").identity);
}

TEST_F(WindowsPlatformTest, NeverOpensADevice) {
  // Files that carry the names of devices, made literally.
  MakeFile("CON", "not the console");
  MakeFile("nul.txt", "not nothing");
  for (const char* device : {"CON", "nul.txt", "NUL", "AUX.nmf", "com1", "LPT1.dsk"}) {
    for (const std::string& path : {Path(device), std::string(device)}) {
      EXPECT_EQ(platform_->OpenInput(path).status, OpenedInput::Status::kNotRegular) << path;
      EXPECT_EQ(platform_->StatFile(path, Links::kDoNotFollow).status, FileStat::Status::kMissing)
          << path;
      EXPECT_EQ(platform_->CreateTemporary(path).file, nullptr) << path;
      EXPECT_FALSE(platform_->RemoveFile(path)) << path;
      EXPECT_EQ(platform_->LockFile(path, std::chrono::milliseconds(0)).status,
                LockOutcome::Status::kError)
          << path;
    }
  }
  EXPECT_EQ(platform_->OpenInput("\\\\.\\pipe\\tabulon").status, OpenedInput::Status::kNotRegular);
  EXPECT_EQ(platform_->ListDirectory("NUL").status, DirectoryListing::Status::kMissing);
  // The files are listed, and untouched.
  std::vector<std::string> names = platform_->ListDirectory(root_).names;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CON", "nul.txt"}));
}

TEST_F(WindowsPlatformTest, AFileHeldOpenWithoutSharingIsThereButCannotBeRead) {
  MakeFile("FILES.BBS", "entries");
  HANDLE held = Hold("FILES.BBS", 0);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform_->OpenInput(Path("FILES.BBS")).status, OpenedInput::Status::kCannotOpen);
  // Its size and time are still known.
  FileStat stat = Stat("FILES.BBS");
  ASSERT_EQ(stat.status, FileStat::Status::kOk);
  EXPECT_EQ(stat.size, 7u);
  CloseHandle(held);
  EXPECT_EQ(Contents(Path("FILES.BBS")), "entries");
}

TEST_F(WindowsPlatformTest, AMoveWaitsUpToTwoSecondsForAReaderToLetGo) {
  MakeFile("AREA.dsk", "earlier");
  // The board's selector reads the file, sharing it for reading only.
  HANDLE selector = Hold("AREA.dsk", FILE_SHARE_READ);
  ASSERT_NE(selector, INVALID_HANDLE_VALUE);
  std::string temporary = Temporary(Path("AREA.dsk"), "new");
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform_->Rename(temporary, Path("AREA.dsk")));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(1900));
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_EQ(Contents(Path("AREA.dsk")), "earlier");
  EXPECT_EQ(Contents(temporary), "new");
  // Let go within the two seconds, the move is made.
  std::thread release([selector] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    CloseHandle(selector);
  });
  EXPECT_TRUE(platform_->Rename(temporary, Path("AREA.dsk")));
  release.join();
  EXPECT_EQ(Contents(Path("AREA.dsk")), "new");
}

TEST_F(WindowsPlatformTest, WorksBeyondTheLengthLimitOfOldPaths) {
  std::string folder;
  for (char part = 'a'; part < 'f'; ++part) {
    folder += std::string(60, part);
    MakeFolder(folder);
    folder += "\\";
  }
  // Absolute with "/" separators, and relative to the current folder.
  std::string path = Path(folder + "AREA.nmf");
  std::string slashed = path;
  for (char& c : slashed) c = c == '\\' ? '/' : c;
  ASSERT_GT(path.size(), 300u);
  std::string temporary = Temporary(slashed, "names\r\n");
  ASSERT_TRUE(platform_->Rename(temporary, slashed));
  EXPECT_EQ(Contents(path), "names\r\n");
  EXPECT_EQ(platform_->StatFile(path, Links::kFollow).size, 7u);
  DirectoryListing listing = platform_->ListDirectory(Path(folder));
  EXPECT_EQ(listing.names, std::vector<std::string>{"AREA.nmf"});
  EXPECT_EQ(platform_->LockFile(path + ".lock", std::chrono::milliseconds(0)).status,
            LockOutcome::Status::kLocked);

  wchar_t current[MAX_PATH + 1];
  GetCurrentDirectoryW(MAX_PATH + 1, current);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(root_).c_str()));
  EXPECT_EQ(Contents(folder + "AREA.nmf"), "names\r\n");
  SetCurrentDirectoryW(current);
}

TEST_F(WindowsPlatformTest, GivesSizesBeyond32Bits) {
  MakeFile("BIG.ISO", "");
  HANDLE file = CreateFileW(Wide(Path("BIG.ISO")).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = 5368709121;  // 5 GiB and a byte, sparse where the disk allows
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  EXPECT_EQ(Stat("BIG.ISO").size, 5368709121u);
}

// Which offset a last-write time gets depends on the time zone, which
// under wine is the TZ of the process: the suite runs in UTC, and CTest
// runs this test once more with TZ=Europe/Berlin.
TEST_F(WindowsPlatformTest, LastWriteTimeTakesTheOffsetOfItsOwnDate) {
  const char* zone = std::getenv("TZ");
  std::string tz = zone == nullptr ? "" : zone;
  int winter = 0;
  int summer = 0;
  if (tz == "Europe/Berlin") {
    winter = 1;
    summer = 2;
  } else if (tz != "UTC" && tz != "UTC0") {
    GTEST_SKIP() << "a time zone whose offsets this test does not know: " << tz;
  }
  MakeFile("WINTER.TXT", "", 1073001600);  // 2004-01-02 00:00:00 UTC
  MakeFile("SUMMER.TXT", "", 1088726400);  // 2004-07-02 00:00:00 UTC
  EXPECT_EQ(Stat("WINTER.TXT").last_write, (LocalTime{2004, 1, 2, winter, 0, 0}));
  EXPECT_EQ(Stat("SUMMER.TXT").last_write, (LocalTime{2004, 7, 2, summer, 0, 0}));
}

TEST_F(WindowsPlatformTest, KnowsTheExecutableAndTheArguments) {
  std::optional<std::string> executable = platform_->ExecutablePath();
  ASSERT_TRUE(executable);
  EXPECT_TRUE(executable->ends_with("\\tabulon_tests.exe")) << *executable;
  EXPECT_EQ(platform_->OpenInput(*executable).status, OpenedInput::Status::kOk);
  // The arguments of this test binary, from its UTF-16 command line.
  std::vector<std::string> arguments = ProgramArguments(0, nullptr);
  EXPECT_EQ(arguments.size(), static_cast<std::size_t>(__argc - 1));
}

// A move over a file passes its read-only, hidden, system and archive
// attributes on; a read-only file is removed all the same, and when it has
// another name, that name keeps the attribute.
TEST_F(WindowsPlatformTest, KeepsTheAttributesOfAReplacedFileAndRemovesReadOnlyFiles) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_ARCHIVE;
  auto attributes = [&](const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) & kKept;
  };
  MakeFile("AREA.dsk", "earlier");
  ASSERT_TRUE(SetFileAttributesW(Wide(Path("AREA.dsk")).c_str(),
                                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  // As the system keeps them (wine, for one, marks every file archived).
  const DWORD earlier = attributes(Path("AREA.dsk"));
  EXPECT_EQ(earlier & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  std::optional<std::string> kept = platform_->LinkTemporary(Path("AREA.dsk"));
  ASSERT_TRUE(kept);
  // A move that fails leaves the attributes as they were.
  EXPECT_FALSE(platform_->Rename(Path("none"), Path("AREA.dsk")));
  EXPECT_EQ(attributes(Path("AREA.dsk")), earlier);
  std::string temporary = Temporary(Path("AREA.dsk"), "new");
  ASSERT_TRUE(platform_->Rename(temporary, Path("AREA.dsk")));
  EXPECT_EQ(Contents(Path("AREA.dsk")), "new");
  EXPECT_EQ(attributes(Path("AREA.dsk")), earlier);
  // The earlier file's second name goes, read-only or not.
  EXPECT_TRUE(platform_->RemoveFile(*kept));
  EXPECT_EQ(platform_->StatFile(*kept, Links::kFollow).status, FileStat::Status::kMissing);
  // A second name of a read-only file that stays: that file stays read-only.
  std::optional<std::string> second = platform_->LinkTemporary(Path("AREA.dsk"));
  ASSERT_TRUE(second);
  EXPECT_TRUE(platform_->RemoveFile(*second));
  EXPECT_EQ(platform_->StatFile(*second, Links::kFollow).status, FileStat::Status::kMissing);
  EXPECT_EQ(attributes(Path("AREA.dsk")), earlier);
  EXPECT_EQ(Contents(Path("AREA.dsk")), "new");
  // And the file itself.
  EXPECT_TRUE(platform_->RemoveFile(Path("AREA.dsk")));
  EXPECT_EQ(Stat("AREA.dsk").status, FileStat::Status::kMissing);
}

}  // namespace
}  // namespace tabulon
