// The Windows platform on the real disk, in a scratch folder: UTF-16 names,
// short names, devices, sharing, long paths, sizes and local times.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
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

  std::unique_ptr<Platform> platform_;
  std::string root_;
};

TEST_F(WindowsPlatformTest, ListsUtf16NamesInUtf8WithTheirShortNames) {
  // Отчёт за год.txt, and a name that code page 866 cannot write.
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
    // have one of at most 8 and 3 characters.
    const std::string& short_name = listing.short_names[i];
    if (listing.names[i] == "README.TXT" || listing.names[i] == "sub") {
      EXPECT_TRUE(short_name.empty() || short_name == listing.names[i]) << short_name;
    } else {
      EXPECT_LE(short_name.size(), 12u) << listing.names[i];
      EXPECT_FALSE(short_name.empty()) << listing.names[i];
    }
  }
  // The names come back to the files they name.
  std::optional<FileStat> stat = platform_->StatFile(Path(report));
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->size, 5u);
  EXPECT_FALSE(stat->is_directory);
  EXPECT_TRUE(platform_->StatFile(Path("sub"))->is_directory);
  EXPECT_EQ(platform_->ReadFile(Path(euro)).bytes, "1");
  // The same name in code page 866 names the same file.
  EXPECT_EQ(platform_->ReadFile(root_ + "\\\x8E\xE2\xE7\xF1\xE2 2004.txt").bytes, "12345");
}

TEST_F(WindowsPlatformTest, TellsMissingFromUnreadable) {
  MakeFolder("folder");
  MakeFile("file.txt", "x");
  EXPECT_EQ(platform_->ReadFile(Path("none.txt")).status, ReadResult::Status::kCannotOpen);
  EXPECT_EQ(platform_->ReadFile(Path("none\\file.txt")).status, ReadResult::Status::kCannotOpen);
  EXPECT_EQ(platform_->ReadFile("").status, ReadResult::Status::kCannotOpen);
  EXPECT_EQ(platform_->ReadFile(Path("folder")).status, ReadResult::Status::kReadError);
  EXPECT_EQ(platform_->ListDirectory(Path("none")).status, DirectoryListing::Status::kMissing);
  EXPECT_EQ(platform_->ListDirectory(Path("file.txt")).status, DirectoryListing::Status::kMissing);
  EXPECT_FALSE(platform_->StatFile(Path("none.txt")));
  EXPECT_EQ(platform_->CreateFile(Path("folder")), nullptr);
  EXPECT_EQ(platform_->CreateFile(Path("none\\x.nmf")), nullptr);
}

TEST_F(WindowsPlatformTest, NeverOpensADevice) {
  // Files that carry the names of devices, made literally.
  MakeFile("CON", "not the console");
  MakeFile("nul.txt", "not nothing");
  for (const char* device : {"CON", "nul.txt", "NUL", "AUX.nmf", "com1", "LPT1.dsk"}) {
    EXPECT_EQ(platform_->ReadFile(Path(device)).status, ReadResult::Status::kCannotOpen) << device;
    EXPECT_EQ(platform_->ReadFile(device).status, ReadResult::Status::kCannotOpen) << device;
    EXPECT_FALSE(platform_->StatFile(Path(device))) << device;
    EXPECT_EQ(platform_->CreateFile(Path(device)), nullptr) << device;
    EXPECT_EQ(platform_->CreateFile(device), nullptr) << device;
  }
  EXPECT_EQ(platform_->ListDirectory("NUL").status, DirectoryListing::Status::kMissing);
  // The files are listed, and untouched.
  std::vector<std::string> names = platform_->ListDirectory(root_).names;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CON", "nul.txt"}));
}

TEST_F(WindowsPlatformTest, AFileHeldOpenWithoutSharingCannotBeReadOrReplaced) {
  MakeFile("AREA.dsk", "earlier");
  HANDLE held = CreateFileW(Wide(Path("AREA.dsk")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform_->ReadFile(Path("AREA.dsk")).status, ReadResult::Status::kReadError);
  EXPECT_EQ(platform_->CreateFile(Path("AREA.dsk")), nullptr);
  // Its size and time are still known.
  ASSERT_TRUE(platform_->StatFile(Path("AREA.dsk")));
  EXPECT_EQ(platform_->StatFile(Path("AREA.dsk"))->size, 7u);
  CloseHandle(held);
  EXPECT_EQ(platform_->ReadFile(Path("AREA.dsk")).bytes, "earlier");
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
  std::unique_ptr<OutputFile> file = platform_->CreateFile(slashed);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Write("names\r\n"));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(platform_->ReadFile(path).bytes, "names\r\n");
  EXPECT_EQ(platform_->StatFile(path)->size, 7u);
  DirectoryListing listing = platform_->ListDirectory(Path(folder));
  EXPECT_EQ(listing.names, std::vector<std::string>{"AREA.nmf"});

  wchar_t current[MAX_PATH + 1];
  GetCurrentDirectoryW(MAX_PATH + 1, current);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(root_).c_str()));
  EXPECT_EQ(platform_->ReadFile(folder + "AREA.nmf").bytes, "names\r\n");
  SetCurrentDirectoryW(current);
}

TEST_F(WindowsPlatformTest, WritesAndReadsBytesUnchanged) {
  std::unique_ptr<OutputFile> file = platform_->CreateFile(Path("AREA.str"));
  ASSERT_NE(file, nullptr);
  const std::string bytes = std::string("a\r\nb\nc\x1A\xC0\0d", 10);
  EXPECT_TRUE(file->Write(bytes));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(platform_->ReadFile(Path("AREA.str")).bytes, bytes);
  // Created again, it is replaced.
  file = platform_->CreateFile(Path("AREA.str"));
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(platform_->ReadFile(Path("AREA.str")).bytes, "");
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
  EXPECT_EQ(platform_->StatFile(Path("BIG.ISO"))->size, 5368709121u);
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
  EXPECT_EQ(platform_->StatFile(Path("WINTER.TXT"))->last_write,
            (LocalTime{2004, 1, 2, winter, 0, 0}));
  EXPECT_EQ(platform_->StatFile(Path("SUMMER.TXT"))->last_write,
            (LocalTime{2004, 7, 2, summer, 0, 0}));
}

TEST_F(WindowsPlatformTest, KnowsTheExecutableAndTheArguments) {
  std::string executable = platform_->ExecutablePath();
  EXPECT_TRUE(executable.ends_with("\\tabulon_tests.exe")) << executable;
  EXPECT_EQ(platform_->ReadFile(executable).status, ReadResult::Status::kOk);
  // The arguments of this test binary, from its UTF-16 command line.
  std::vector<std::string> arguments = ProgramArguments(0, nullptr);
  EXPECT_EQ(arguments.size(), static_cast<std::size_t>(__argc - 1));
}

}  // namespace
}  // namespace tabulon
