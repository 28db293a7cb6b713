#!/usr/bin/env bash
# The Debian packages installed for real, dpkg -i, into a throwaway copy of this system (an
# overlay of / in a mount namespace of its own, discarded at the end), then used as an installed
# library is used: the consumer checks of check_consumers.sh against /usr, the README's plain
# `cc main.c -laquaprop` run without any library path (ldconfig ran in the package's
# postinst), the command-line tool on the PATH, and the packages removed again without a trace.
#
#   check_dpkg_install.sh DEBDIR WORKDIR HEADER
#
# Needs root and mount namespaces with overlayfs; where the machine does not allow them it says
# so and does nothing (check_debs.sh has checked the same packages unpacked with dpkg -x).
set -euo pipefail
debs=$(cd "$1" && pwd) work=$(cd "$2" && pwd) header=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
here=$(cd "$(dirname "$0")" && pwd)
tree=$(dirname "$(dirname "$header")")

if [ "${AQ_IN_NAMESPACE:-}" != 1 ]; then
  if [ "$(id -u)" != 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    echo "dpkg -i check not run: it needs root and mount namespaces (the packages were checked unpacked)"
    exit 0
  fi
  AQ_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

root=$work/root
mkdir -p "$work/upper" "$work/overlay-work" "$root"
if ! mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/overlay-work" "$root" 2>/dev/null; then
  echo "dpkg -i check not run: no overlay file system here (the packages were checked unpacked)"
  exit 0
fi
for d in dev proc sys; do mount --rbind "/$d" "$root/$d"; done
in_root() { chroot "$root" env -u LD_LIBRARY_PATH -u PKG_CONFIG_PATH -u CMAKE_PREFIX_PATH PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
# What the checks need inside: the packages, the header, the README's example, the consumers, in
# a new directory of an unguessable name in the root's /tmp (which shows the machine's /tmp: a
# fixed name there could already be a link, which root would follow).
inside=$(in_root mktemp -d /tmp/deb-check.XXXXXXXX)
mkdir -p "$root$inside/tree/include" "$root$inside/tree/examples" "$root$inside/consumers"
cp "$debs"/*.deb "$root$inside/"
cp "$header" "$root$inside/tree/include/"
cp "$tree/examples/main.c" "$root$inside/tree/examples/"
cp -r "$here" "$root$inside/tree/install"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
in_root sh -c "dpkg -i $inside/*.deb" >"$work/dpkg-i.log" 2>&1 || { cat "$work/dpkg-i.log" >&2; fail "dpkg -i"; }
for p in libaquaprop1 libaquaprop-dev aquaprop; do
  [ "$(in_root dpkg-query -W -f '${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || fail "$p is not installed"
done
cache=$(in_root ldconfig -p)
case $cache in *"libaquaprop.so.1 ("*) ;; *) fail "libaquaprop.so.1 is not in the ld.so cache" ;; esac
in_root bash "$inside/tree/install/check_consumers.sh" /usr "$inside/consumers" "$inside/tree/include/aquaprop.h" ||
  fail "consumer checks against /usr"
# As the README writes it: no -I, -L or library path.
if in_root sh -c "cd $inside/consumers && cc $inside/tree/examples/main.c -laquaprop -o plain" >"$work/plain.log" 2>&1; then
  out=$(in_root "$inside/consumers/plain" 2>&1) || fail "cc main.c -laquaprop: the program exits $?"
  [ "$out" = "$(printf 'h = 115.331273 kJ/kg\nerror -1300: pressure below range')" ] ||
    fail "cc main.c -laquaprop: the program printed '$out'"
else
  cat "$work/plain.log" >&2
  fail "cc main.c -laquaprop does not build"
fi
case $(in_root aquaprop StmPTH 3 300 3 2>&1) in 115.331273*) ;; *) fail "aquaprop StmPTH 3 300 3 from the PATH" ;; esac
# Removed again: nothing of the packages is left.
in_root dpkg --purge aquaprop libaquaprop-dev libaquaprop1 >"$work/dpkg-purge.log" 2>&1 || fail "dpkg --purge"
left=$(in_root sh -c 'ls /usr/include/aquaprop.h /usr/bin/aquaprop /usr/lib/*/libaquaprop* /usr/lib/*/cmake/aquaprop 2>/dev/null' || true)
[ -z "$left" ] || fail "left after dpkg --purge: $left"

if [ "$failures" -gt 0 ]; then echo "$failures failure(s) with the packages installed by dpkg -i" >&2; exit 1; fi
echo "dpkg -i of $(cd "$debs" && echo *.deb) into a throwaway root: installed, used as installed (cc main.c -laquaprop), purged: ok"
