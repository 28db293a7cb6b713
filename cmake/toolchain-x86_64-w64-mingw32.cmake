# Cross build for 64-bit Windows with MinGW-w64 (Debian packages g++-mingw-w64-x86-64-posix,
# wine, wine64). The posix thread model gives std::thread; -static keeps winpthread out of the
# DLL's imports.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(AQ_WINDOWS_ARCH x86_64)
set(AQ_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
