#!/usr/bin/env bash
# The Debian packages of make deb: split as Debian splits a library (runtime libaquaprop<abi>,
# libaquaprop-dev, the command-line tool aquaprop), one version, their dependencies and shlibs;
# then unpacked together into a scratch root (dpkg -x) and checked by check_consumers.sh.
#
#   check_debs.sh DEBDIR WORKDIR HEADER
set -euo pipefail
debs=$1 work=$(cd "$2" && pwd) header=$3
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(sed -n 's/^#define AQUAPROP_VERSION_MAJOR \([0-9]*\)$/\1/p' "$header").$(sed -n 's/^#define AQUAPROP_VERSION_MINOR \([0-9]*\)$/\1/p' "$header")
shopt -s nullglob
runtime=("$debs"/libaquaprop[0-9]*_*.deb) dev=("$debs"/libaquaprop-dev_*.deb) cli=("$debs"/aquaprop_*.deb)
shopt -u nullglob
[ ${#runtime[@]} = 1 ] && [ ${#dev[@]} = 1 ] && [ ${#cli[@]} = 1 ] ||
  { echo "FAIL: expected one each of libaquaprop<abi>, libaquaprop-dev, aquaprop in $debs" >&2; exit 1; }
runtime=${runtime[0]} dev=${dev[0]} cli=${cli[0]}
runtime_name=$(dpkg-deb -f "$runtime" Package)
abi=${runtime_name#libaquaprop}

for deb in "$runtime" "$dev" "$cli"; do
  v=$(dpkg-deb -f "$deb" Version)
  [ "${v%-*}" = "$version" ] || fail "$(basename "$deb"): version $v, the header $version"
done
# Files of each package (paths below usr/lib/<multiarch>/ shortened to lib/).
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sed -e 's,^\./usr/,,' -e 's,^lib/[^/]*/,lib/,' | sort | tr '\n' ' '; }
[ "$(files "$runtime")" = "lib/libaquaprop.so.$abi lib/libaquaprop.so.$abi.$version " ] ||
  fail "$runtime_name holds: $(files "$runtime")"
[ "$(files "$dev")" = "include/aquaprop.h include/aquaprop.hpp lib/cmake/aquaprop/aquaprop-config-version.cmake lib/cmake/aquaprop/aquaprop-config.cmake lib/cmake/aquaprop/aquaprop-targets-release.cmake lib/cmake/aquaprop/aquaprop-targets.cmake lib/libaquaprop.a lib/libaquaprop.so lib/pkgconfig/aquaprop.pc " ] ||
  fail "libaquaprop-dev holds: $(files "$dev")"
[ "$(files "$cli")" = "bin/aquaprop " ] || fail "aquaprop holds: $(files "$cli")"
# The development package needs exactly its runtime; the shared library is registered for
# dpkg-shlibdeps and ldconfig.
case ", $(dpkg-deb -f "$dev" Depends), " in
  *", $runtime_name (= $(dpkg-deb -f "$runtime" Version)), "*) ;;
  *) fail "libaquaprop-dev depends on '$(dpkg-deb -f "$dev" Depends)'" ;;
esac
dpkg-deb -e "$runtime" "$work/control"
grep -qx "libaquaprop $abi $runtime_name (>= [0-9.-]*)" "$work/control/shlibs" || fail "shlibs: $(cat "$work/control/shlibs")"
grep -q ldconfig "$work/control/postinst" || fail "$runtime_name does not run ldconfig"

root=$work/root
for deb in "$runtime" "$dev" "$cli"; do dpkg -x "$deb" "$root"; done
mkdir -p "$work/consumers"
bash "$here/check_consumers.sh" "$root/usr" "$work/consumers" "$header" || failures=$((failures + 1))

if [ "$failures" -gt 0 ]; then echo "$failures failure(s) in the packages of $debs" >&2; exit 1; fi
echo "Debian packages $(basename "$runtime") $(basename "$dev") $(basename "$cli"): ok"
