# Cross build for 32-bit Windows with MinGW-w64 (Debian packages g++-mingw-w64-i686-posix, wine,
# wine32:i386). The posix thread model gives std::thread; -static keeps winpthread out of the
# DLL's imports.
#
# Arithmetic in SSE2 registers (-msse2 -mfpmath=sse), so results match the 64-bit and Linux
# builds to the last bit or nearly; the exports still return the double in ST(0), as the 32-bit
# Windows convention requires. The incoming stack is only assumed 4-byte aligned
# (-mincoming-stack-boundary=2): callers such as VBA do not keep 16-byte alignment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(AQ_WINDOWS_ARCH i686)
set(AQ_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
