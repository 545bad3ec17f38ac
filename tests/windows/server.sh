#!/usr/bin/env bash
# The Wine server of the tests' prefix (WINEPREFIX), one for the whole run.
#   start: makes the prefix, then starts its server and the prefix's own processes (services, explorer)
#   stop: ends them
# Whichever program a server starts first, the prefix's processes start with it and keep its output open until
# the server ends: a test whose program came first would hang past its end, its output pipe held. Started
# here, they write to a log. Should `stop` not come (a run cut short), the server ends by itself two minutes
# after the last program.
set -euo pipefail
log=$WINEPREFIX.log
case ${1:-} in
start)
    wine wineboot --init </dev/null >"$log" 2>&1
    wineserver --wait
    wineserver --persistent=120 </dev/null >>"$log" 2>&1
    wine cmd /c exit </dev/null >>"$log" 2>&1
    ;;
stop)
    wineserver --kill || echo "No Wine server of $WINEPREFIX was left to end"
    wineserver --wait
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
