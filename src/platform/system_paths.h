// The path rule of the system this build is for: POSIX paths on Linux and
// other POSIX systems, where "\\" and ":" are bytes of a name; drive letters,
// "\\" and "/" on Windows. Every step that splits or joins a path of the
// running system takes it from here.
#ifndef TABULON_PLATFORM_SYSTEM_PATHS_H_
#define TABULON_PLATFORM_SYSTEM_PATHS_H_

#include "base/paths.h"

namespace tabulon {

#ifdef _WIN32
inline constexpr PathSyntax kSystemPathSyntax = PathSyntax::kDos;
#else
inline constexpr PathSyntax kSystemPathSyntax = PathSyntax::kPosix;
#endif

}  // namespace tabulon

#endif  // TABULON_PLATFORM_SYSTEM_PATHS_H_
