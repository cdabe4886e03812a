#!/bin/sh
# run-with-display.sh WINEPREFIX PROGRAM [ARGUMENTS...], run under xvfb-run: runs a Windows
# program under Wine in a prefix of its own. Wine binds a prefix's desktop to the display of the
# first program that starts its server, so the tests that need a window do not share the prefix
# of the others, and the server is stopped afterwards, before Xvfb goes away.
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
/usr/lib/wine/wine64 "$@"
status=$?
/usr/lib/wine/wineserver64 -k 2>/dev/null
exit $status
