// The file area that the catalogue and run targets fuzz against: two
// directories of the in-memory platform with a fixed set of files, Cyrillic
// names among them, stored as code page 866 bytes or as UTF-8, a directory
// that is a file in the other directory, huge and oddly dated files.
#ifndef TABULON_FUZZ_FAKE_AREA_H_
#define TABULON_FUZZ_FAKE_AREA_H_

#include <cstdint>

#include "testing/fake_platform.h"

namespace tabulon::fuzz {

inline constexpr const char* kFilesBbs = "/bbs/files/FILES.BBS";
inline constexpr const char* kAreaOne = "/bbs/files/one";
inline constexpr const char* kAreaTwo = "/bbs/files/two";

inline void SetUpArea(FakePlatform& platform) {
  platform.AddFile(kAreaOne, "ARC.ZIP").size = 123456;
  platform.AddFile(kAreaOne, "readme.txt", "Read me first.\n");
  platform.AddFile(kAreaOne, "\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93\xD0\x90.EXE").size = 40960;  // UTF-8
  platform.AddFile(kAreaOne, "\x8F\x90\x8E\x83.ZIP").size = 999;  // code page 866
  platform.AddDirectory(kAreaOne, "SUBDIR");
  platform.AddFile(kAreaOne, "BIG.ISO").size = std::uint64_t{3} << 30;
  platform.AddFile(kAreaOne, "OLD.TXT").last_write = {1975, 6, 1, 12, 0, 0};
  platform.AddFile(kAreaOne, "FUTURE.DAT").last_write = {2150, 1, 1, 0, 0, 0};
  platform.AddFile(kAreaOne, "EDGE.DAT").last_write = {2107, 12, 31, 23, 59, 59};
  platform.AddFile(kAreaOne, "LONGFILENAME.TXT").size = 1;
  platform.AddFile(kAreaTwo, "ARC.ZIP").size = 654321;
  platform.AddFile(kAreaTwo, "TOOLS.LZH").last_write = {1980, 1, 1, 0, 0, 0};
  platform.AddFile(kAreaTwo, "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt", "text");  // UTF-8
  platform.AddFile(kAreaTwo, "EXCLUDE.BAK");
  platform.AddFile(kAreaTwo, "SUBDIR").size = 7;
  platform.AddFile(kAreaTwo, "README.TXT");
  platform.AddFile(kAreaTwo, "HUGE.IMG").size = std::uint64_t{1} << 62;
  platform.AddFile("", "LOCAL.TXT");
}

}  // namespace tabulon::fuzz

#endif  // TABULON_FUZZ_FAKE_AREA_H_
