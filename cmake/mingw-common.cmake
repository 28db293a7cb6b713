# Shared part of the MinGW-w64 toolchain files: compilers of the posix thread model, resource
# compiler, search paths, and wine as the emulator that runs the Windows test programs.
find_program(AQ_MINGW_CC NAMES ${AQ_MINGW_TRIPLE}-gcc-posix ${AQ_MINGW_TRIPLE}-gcc REQUIRED)
find_program(AQ_MINGW_CXX NAMES ${AQ_MINGW_TRIPLE}-g++-posix ${AQ_MINGW_TRIPLE}-g++ REQUIRED)
find_program(AQ_MINGW_RC NAMES ${AQ_MINGW_TRIPLE}-windres REQUIRED)
set(CMAKE_C_COMPILER ${AQ_MINGW_CC})
set(CMAKE_CXX_COMPILER ${AQ_MINGW_CXX})
set(CMAKE_RC_COMPILER ${AQ_MINGW_RC})

set(CMAKE_FIND_ROOT_PATH /usr/${AQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(AQ_WINE NAMES wine)
if(AQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AQ_WINE})
endif()
