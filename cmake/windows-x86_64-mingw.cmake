# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix compilers use winpthreads,
# which Qt's threads and std::thread need; the -win32 ones have no std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(hirei_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${hirei_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${hirei_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${hirei_mingw}-windres)

# Libraries, headers and CMake packages come from the Windows sysroot and the prefixes given in
# CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH (the Windows Qt); programs always from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${hirei_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
