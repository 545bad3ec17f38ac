#!/usr/bin/env bash
# Starts the built program where no window system can be reached: it says what is missing in one line on
# its error output and ends with status 1, never an abort or a core dump.
# Usage: no_display.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
program=$1

ends_saying() { # the one line expected, then the command
    local status
    "${@:2}" >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 1 ] && [ "$(cat "$work/err")" = "$1" ] && [ ! -s "$work/out" ] ||
        { echo "# status $status, said: $(cat "$work/err" "$work/out")"; return 1; }
}
unknown="mostkran: no window system 'nosuch': Qt has no such platform plugin"

check "no display at all" ends_saying "mostkran: no display: set DISPLAY or WAYLAND_DISPLAY" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
check "an unknown platform" ends_saying "$unknown" env QT_QPA_PLATFORM=nosuch "$program"
check "an unknown platform on the command line" ends_saying "$unknown" env -u QT_QPA_PLATFORM "$program" -platform nosuch
check "a display nobody answers" ends_saying "mostkran: cannot connect to the display :65000" \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65000 "$program"
finish
