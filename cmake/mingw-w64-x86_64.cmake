# Building the 64-bit Windows executables on Linux with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build/windows -j6
# (or the `windows` preset). The executables are linked statically, so they
# run on any 64-bit Windows (and under Wine) without the compiler's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RUVEN_MINGW_TRIPLET x86_64-w64-mingw32)
# The POSIX thread model of the compiler (the Win32 one of this compiler
# version lacks parts of the C++ thread library).
find_program(CMAKE_CXX_COMPILER NAMES ${RUVEN_MINGW_TRIPLET}-g++-posix ${RUVEN_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${RUVEN_MINGW_TRIPLET}-gcc-posix ${RUVEN_MINGW_TRIPLET}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${RUVEN_MINGW_TRIPLET}-windres)

# Libraries and packages only from the MinGW tree, never the host's Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${RUVEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks only where MinGW libraries keep their .pc files: the
# host's libxlsxwriter is not found, and the program is built without
# workbooks (--xlsx is refused) unless a MinGW build of it is installed there.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${RUVEN_MINGW_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# GoogleTest is a host library: the tests are built and run on Linux, and the
# Windows executables are checked under Wine by tests/windows/run.sh.
set(BUILD_TESTING OFF CACHE BOOL "Build the tests")

