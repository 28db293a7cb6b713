# aquaprop.dll: the shared library as a Windows DLL, cross-built with MinGW-w64 through
# cmake/toolchain-<arch>-w64-mingw32.cmake. Included by the top-level CMakeLists.txt on Windows.
#
# - Exports: exactly the AQ_API prototypes of include/aquaprop.h, undecorated, through a .def
#   file generated from the header at build time (tools/gen_def.py). On i686 the .def maps each
#   name to its __stdcall symbol (StmPTH = StmPTH@20) and --disable-stdcall-fixup makes a
#   mismatch a link error; --kill-at drops the decorated duplicates that dllexport would add.
# - Import library lib/aquaprop.dll.a, which programs link with -laquaprop; on i686 it maps the
#   decorated names that callers of the header ask for to the undecorated exports.
# - Linked statically: the DLL imports only KERNEL32 and msvcrt (no libstdc++, libgcc or
#   libwinpthread DLL).
# - Version resource with the project version (the header's AQUAPROP_VERSION_MAJOR and _MINOR),
#   so the file version is what StmVer returns.
# - The VBA module aquaprop.bas, generated from the header (tools/gen_vba.py), beside the DLL.
# - tests/windows: the test programs, run under wine by CTest (cmake/toolchain files set
#   CMAKE_CROSSCOMPILING_EMULATOR).
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(NOT AQ_WINDOWS_ARCH)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(AQ_WINDOWS_ARCH x86_64)
  else()
    set(AQ_WINDOWS_ARCH i686)
  endif()
endif()

set(AQ_HEADER ${PROJECT_SOURCE_DIR}/include/aquaprop.h)
set(AQ_HEADER_TOOL_DEPS ${AQ_HEADER} ${PROJECT_SOURCE_DIR}/tools/header_api.py)
set(AQ_WINDOWS_BIN ${PROJECT_BINARY_DIR}/bin)

set(AQ_DEF ${PROJECT_BINARY_DIR}/aquaprop.def)
add_custom_command(
  OUTPUT ${AQ_DEF}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_def.py --arch ${AQ_WINDOWS_ARCH} ${AQ_HEADER} ${AQ_DEF}
  DEPENDS ${AQ_HEADER_TOOL_DEPS} ${PROJECT_SOURCE_DIR}/tools/gen_def.py
  COMMENT "aquaprop.def from include/aquaprop.h")
add_custom_target(aquaprop_def DEPENDS ${AQ_DEF})

# The import library aquaprop.dll.a. On i686 a caller of the header's __stdcall prototypes asks
# for the decorated names (StmPTH@20), which the DLL does not export: dlltool --kill-at writes
# an import library that holds the decorated names and imports the undecorated exports. It
# replaces the one the linker writes. On x86_64 the linker's own is right.
if(AQ_WINDOWS_ARCH STREQUAL "i686")
  find_program(AQ_DLLTOOL NAMES ${AQ_MINGW_TRIPLE}-dlltool REQUIRED)
  set(AQ_IMPORT_DEF ${PROJECT_BINARY_DIR}/aquaprop-import.def)
  add_custom_command(
    OUTPUT ${AQ_IMPORT_DEF}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_def.py --arch i686 --import-library ${AQ_HEADER}
            ${AQ_IMPORT_DEF}
    DEPENDS ${AQ_HEADER_TOOL_DEPS} ${PROJECT_SOURCE_DIR}/tools/gen_def.py
    COMMENT "aquaprop-import.def from include/aquaprop.h")
  add_custom_target(aquaprop_import_def DEPENDS ${AQ_IMPORT_DEF})
endif()

set(AQ_VBA ${AQ_WINDOWS_BIN}/aquaprop.bas)
add_custom_command(
  OUTPUT ${AQ_VBA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${AQ_WINDOWS_BIN}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_vba.py ${AQ_HEADER} ${AQ_VBA}
  DEPENDS ${AQ_HEADER_TOOL_DEPS} ${PROJECT_SOURCE_DIR}/tools/gen_vba.py
  COMMENT "aquaprop.bas from include/aquaprop.h")
add_custom_target(aquaprop_vba ALL DEPENDS ${AQ_VBA})

set(AQ_RC ${PROJECT_SOURCE_DIR}/src/interface/version.rc)

# The link of an aquaprop DLL: .def exports, version resource, static runtime.
function(aq_windows_dll target)
  target_sources(${target} PRIVATE ${AQ_DEF} ${AQ_RC})
  add_dependencies(${target} aquaprop_def)
  target_compile_definitions(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:AQ_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};AQ_VERSION_MINOR=${PROJECT_VERSION_MINOR}>)
  set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -s)
  if(AQ_WINDOWS_ARCH STREQUAL "i686")
    target_link_options(${target} PRIVATE -Wl,--kill-at,--disable-stdcall-fixup)
    add_dependencies(${target} aquaprop_import_def)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${AQ_DLLTOOL} --kill-at --input-def ${AQ_IMPORT_DEF} --dllname $<TARGET_FILE_NAME:${target}>
              --output-lib $<TARGET_LINKER_FILE:${target}>
      COMMENT "import library of $<TARGET_FILE_NAME:${target}> with the __stdcall names")
  endif()
endfunction()

aq_windows_dll(aquaprop)
set_target_properties(aquaprop PROPERTIES
  OUTPUT_NAME aquaprop RUNTIME_OUTPUT_DIRECTORY ${AQ_WINDOWS_BIN} ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

option(AQ_WINDOWS_TESTS "Build the Windows test programs (run under wine)" ON)
if(AQ_WINDOWS_TESTS)
  enable_testing()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${PROJECT_BINARY_DIR}/tests-windows)
endif()
