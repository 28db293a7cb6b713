#!/bin/sh
# Wine for the Windows tests: the prefix (made on first use, then kept for later runs and for
# the other architecture) with its server kept running for the whole run (otherwise every
# program waits seconds for a server to start), and stopped at the end.
#   wine_prefix.sh start PREFIX | stop PREFIX
set -eu
action=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case $action in
  start)
    wineserver -k 2>/dev/null || true
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    # wineboot starts wine's own services here, away from the tests' output pipes (a service
    # started by the first test program would hold its pipes open, and CTest would wait for
    # them); -i makes the prefix first (system.reg is written last by a completed wineboot).
    if [ -f "$WINEPREFIX/system.reg" ]; then
      wineboot </dev/null >/dev/null 2>&1
    else
      wineboot -i </dev/null >/dev/null 2>&1
    fi
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
