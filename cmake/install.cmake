# Installation (cmake --install, make install) and the Debian packages (make deb, CPack).
#
# Files and the component each belongs to, as Debian splits a library:
#   runtime  lib/libaquaprop.so.1 -> libaquaprop.so.1.<version>         (package libaquaprop1)
#   dev      include/aquaprop.h, aquaprop.hpp, lib/libaquaprop.so, lib/libaquaprop.a,
#            lib/pkgconfig/aquaprop.pc, lib/cmake/aquaprop/             (package libaquaprop-dev)
#   cli      bin/aquaprop                                                (package aquaprop)
# aquaprop.pc and the CMake package locate the prefix from their own place, so an installed
# tree may be moved (cmake --install --prefix, DESTDIR, dpkg -x into any folder).
include(CMakePackageConfigHelpers)

set(AQ_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/aquaprop)
set(AQ_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS aquaprop EXPORT aquaprop-targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(TARGETS aquaprop_static EXPORT aquaprop-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/include/aquaprop.h ${PROJECT_SOURCE_DIR}/include/aquaprop.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
if(TARGET aquaprop_cli)
  install(TARGETS aquaprop_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
endif()

# aquaprop.pc: Libs.private holds what a static link adds (pkg-config --static).
file(RELATIVE_PATH AQ_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${AQ_PKGCONFIG_DIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" AQ_PC_TO_PREFIX "${AQ_PC_TO_PREFIX}")
set(AQ_PC_LIBS_PRIVATE "")
foreach(lib ${AQ_CXX_RUNTIME})
  string(APPEND AQ_PC_LIBS_PRIVATE " -l${lib}")
endforeach()
if(CMAKE_THREAD_LIBS_INIT)
  string(APPEND AQ_PC_LIBS_PRIVATE " ${CMAKE_THREAD_LIBS_INIT}")
endif()
string(STRIP "${AQ_PC_LIBS_PRIVATE}" AQ_PC_LIBS_PRIVATE)
configure_file(${PROJECT_SOURCE_DIR}/cmake/aquaprop.pc.in ${PROJECT_BINARY_DIR}/aquaprop.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/aquaprop.pc DESTINATION ${AQ_PKGCONFIG_DIR} COMPONENT dev)

# The CMake package: find_package(aquaprop 4.1 CONFIG REQUIRED), targets aquaprop::aquaprop
# (shared) and aquaprop::static.
install(EXPORT aquaprop-targets NAMESPACE aquaprop:: DESTINATION ${AQ_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/aquaprop-config.cmake.in
  ${PROJECT_BINARY_DIR}/aquaprop-config.cmake INSTALL_DESTINATION ${AQ_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/aquaprop-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/aquaprop-config.cmake ${PROJECT_BINARY_DIR}/aquaprop-config-version.cmake
  DESTINATION ${AQ_CMAKE_DIR} COMPONENT dev)

# ---- Debian packages (cpack -G DEB in a build configured with CMAKE_INSTALL_PREFIX=/usr) ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aquaprop)
set(CPACK_PACKAGE_VENDOR aquaprop)
set(CPACK_PACKAGE_CONTACT "aquaprop maintainers <aquaprop@localhost>")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev cli)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libaquaprop${AQ_ABI_VERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "water and steam properties: shared library
The C library of the properties of water and steam: IAPWS-IF97, the 1967 IFC formulation
for industrial use, the IAPWS viscosity and thermal conductivity.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libaquaprop-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libaquaprop${AQ_ABI_VERSION} (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "water and steam properties: development files
Headers (C and C++), the static library, the pkg-config file aquaprop.pc and the CMake
package (find_package(aquaprop)) of the aquaprop library.")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME aquaprop)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION science)
set(CPACK_DEBIAN_CLI_DESCRIPTION "water and steam properties: command-line tool
The aquaprop command: any export of the library from the shell, tables, CSV files and
every property of a state.")
include(CPack)
