# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model). The programs are linked statically, so tabulon.exe and
# tabulon-view.exe need no DLL beyond those every Windows system has. The
# tests run under wine: CTest starts every Windows program through
# wine-run.sh, with one wine prefix per build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TABULON_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TABULON_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TABULON_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TABULON_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TABULON_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# At -O3 this g++ (12) warns falsely of overlapping copies inside
# libstdc++'s std::string (-Wrestrict), which CI takes as errors.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")

# wine sees the build machine's files under the drive Z:.
set(TABULON_HOST_PATH_PREFIX "Z:")
set(CMAKE_CROSSCOMPILING_EMULATOR "/bin/sh;${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine")
