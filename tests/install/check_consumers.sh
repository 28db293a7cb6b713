#!/usr/bin/env bash
# An installed aquaprop as its users see it: the files and links, one version everywhere, and a
# consumer program built and run against the installed files in every supported way.
#
#   check_consumers.sh PREFIX WORKDIR HEADER
#
# PREFIX is where the installed tree is (a make install prefix, or usr/ of a root the Debian
# packages were unpacked into), WORKDIR an empty scratch folder, HEADER the source tree's
# aquaprop.h, whose AQUAPROP_VERSION_MAJOR and _MINOR every installed file must agree with. The
# library folder (lib, or lib/<multiarch>) is the one that holds pkgconfig/aquaprop.pc.
set -euo pipefail
prefix=$(cd "$1" && pwd) work=$(cd "$2" && pwd) header=$3
pc=$(find "$prefix" -path '*/pkgconfig/aquaprop.pc' | head -n 1)
[ -n "$pc" ] || { echo "FAIL: no pkgconfig/aquaprop.pc under $prefix" >&2; exit 1; }
libdir=$(dirname "$(dirname "$pc")")
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

major=$(sed -n 's/^#define AQUAPROP_VERSION_MAJOR \([0-9]*\)$/\1/p' "$header")
minor=$(sed -n 's/^#define AQUAPROP_VERSION_MINOR \([0-9]*\)$/\1/p' "$header")
version=$major.$minor
[ -n "$major" ] && [ -n "$minor" ] || { echo "no version in $header" >&2; exit 2; }

# The files, the SONAME and its links: libaquaprop.so -> libaquaprop.so.<abi> -> .so.<abi>.<version>.
for f in include/aquaprop.h include/aquaprop.hpp bin/aquaprop; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
for f in libaquaprop.a cmake/aquaprop/aquaprop-config.cmake \
         cmake/aquaprop/aquaprop-config-version.cmake cmake/aquaprop/aquaprop-targets.cmake; do
  [ -f "$libdir/$f" ] || fail "$(basename "$libdir")/$f not installed"
done
soname=$(readelf -d "$libdir/libaquaprop.so" 2>&1 | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p') || true
case $soname in libaquaprop.so.[0-9]*) ;; *) fail "SONAME '$soname' is not libaquaprop.so.<number>" ;; esac
[ "$(readlink "$libdir/libaquaprop.so")" = "$soname" ] || fail "libaquaprop.so does not point to $soname"
[ "$(readlink "$libdir/$soname")" = "$soname.$version" ] || fail "$soname does not point to $soname.$version"
[ -f "$libdir/$soname.$version" ] && [ ! -L "$libdir/$soname.$version" ] || fail "$soname.$version is not a file"

expected="115.331273 -1300 pressure below range $version"  # IAPWS-IF97 Table 5: h(3 MPa, 300 K)
built() {  # built NAME COMMAND...: runs a build command, its output in WORKDIR/NAME.log
  local log=$work/${1// /_}.log name=$1
  shift
  "$@" >"$log" 2>&1 && return 0
  fail "$name: build failed: $*"
  head -n 20 "$log" >&2
  return 1
}
check() {  # check NAME PROGRAM LIBRARY|-: its output, and its dynamic dependency on the library (none: -)
  local out rc=0 needed
  out=$(LD_LIBRARY_PATH="$libdir" "$2" 2>&1) || rc=$?
  [ "$rc" = 0 ] || fail "$1: exit status $rc ($out)"
  [ "$out" = "$expected" ] || fail "$1: printed '$out', expected '$expected'"
  needed=$(readelf -d "$2" 2>&1 | sed -n 's/.*Shared library: \[\(libaquaprop[^]]*\)\]/\1/p') || true
  [ "$needed" = "${3#-}" ] || fail "$1: needs '$needed', expected '${3#-}'"
}

# The installed command-line tool.
cli=$("$prefix/bin/aquaprop" StmPTH 3 300 3 2>&1) || fail "bin/aquaprop StmPTH 3 300 3: exit status $?"
case $cli in 115.331273*) ;; *) fail "bin/aquaprop StmPTH 3 300 3 printed '$cli'" ;; esac

# pkg-config: the shared library, a fully static program from the static link line, and C++
# with aquaprop.hpp and the static library.
export PKG_CONFIG_PATH=$libdir/pkgconfig PKG_CONFIG_LIBDIR=$libdir/pkgconfig
pcversion=$(pkg-config --modversion aquaprop) || true
[ "$pcversion" = "$version" ] || fail "aquaprop.pc has version '$pcversion', the header $version"
read -r -a pc_shared <<<"$(pkg-config --cflags --libs aquaprop)"
read -r -a pc_static <<<"$(pkg-config --static --cflags --libs aquaprop)"
read -r -a pc_cflags <<<"$(pkg-config --cflags aquaprop)"
built "pkg-config" cc -Wall -Werror -o "$work/pc_shared" "$here/consumer.c" "${pc_shared[@]}" &&
  check "pkg-config" "$work/pc_shared" "$soname"
built "pkg-config --static" cc -Wall -Werror -static -o "$work/pc_static" "$here/consumer.c" "${pc_static[@]}" &&
  check "pkg-config --static" "$work/pc_static" -
built "aquaprop.hpp" c++ -std=c++17 -Wall -Werror -o "$work/cxx" "$here/consumer.cpp" "${pc_cflags[@]}" \
  "$libdir/libaquaprop.a" && check "aquaprop.hpp" "$work/cxx" -

# The README's C example, compiled as the README puts it for an installed library.
example=$(cd "$(dirname "$header")/.." && pwd)/examples/main.c
if built "README example" cc -o "$work/example" "$example" "${pc_shared[@]}"; then
  out=$(LD_LIBRARY_PATH="$libdir" "$work/example" 2>&1) || fail "README example: exit status $?"
  [ "$out" = "$(printf 'h = 115.331273 kJ/kg\nerror -1300: pressure below range')" ] ||
    fail "README example printed '$out'"
fi

# A plain compiler line.
built "cc -laquaprop" cc -Wall -Werror -I"$prefix/include" -o "$work/plain" "$here/consumer.c" -L"$libdir" -laquaprop &&
  check "cc -laquaprop" "$work/plain" "$soname"

# find_package in a C project: aquaprop::aquaprop and aquaprop::static.
if built "find_package" cmake -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
     -DAQ_EXPECTED_VERSION="$version" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF &&
   built "find_package build" cmake --build "$work/cmake"; then
  check "find_package aquaprop::aquaprop" "$work/cmake/consumer_shared" "$soname"
  check "find_package aquaprop::static" "$work/cmake/consumer_static" -
fi

if [ "$failures" -gt 0 ]; then echo "$failures failure(s) in $prefix" >&2; exit 1; fi
echo "installed aquaprop $version in $prefix: files, SONAME $soname, CLI, pkg-config (shared, static, C++, the README's example), cc -laquaprop, find_package (aquaprop::aquaprop, aquaprop::static): ok"
