#!/usr/bin/env bash
# Starts the built program in a real X server under openbox with a private session bus and the
# accessibility bus on it, and acts on it only as a screen reader does (AT-SPI through pyatspi); what
# follows is read from the screen.
# Usage: screenreader.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
program=$1
source "$(dirname "$0")/x11.sh"
start_openbox

# A bus of our own, with the accessibility bus started on it before the program looks for it; both keep
# their sockets in the work folder, and nothing reaches the user's.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
eventually test -s "$work/bus.pid" || { echo "dbus-daemon did not start"; exit 1; }
pids+=("$(cat "$work/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >"$work/a11y-bus" ||
    { echo "the accessibility bus did not start"; exit 1; }

reader() { /usr/bin/python3 "$(dirname "$0")/screenreader.py" "$@" 2>>"$work/reader.log"; }
trolley="Механнизм перемещения тележки"
hoist="Механнизм подъёма-опускания груза"
value_is() { [ "$(reader value "$1")" = "$2" ]; }
left_is() { [ "$(reader left "$1")" = "$2" ]; }

"$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(find_window '^Мостовой кран\(грузоподъёмность 10 т\)$')
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/program.log"; exit 1; }
read -r ox oy <<<"$(client_origin "$window")"

check "the reader finds the window, a frame" eventually test "$(reader role)" = frame
check "the dot starts at the top left" eventually plan_dot_at 0 0

# Outside the cabin the sliders refuse the reader as they refuse the keys.
reader set "$hoist" 100
reader do "$trolley" Increase
check "a locked slider refuses a value" value_is "$hoist" 0
check "a locked slider refuses Increase" value_is "$trolley" 0
check "the hook stays where it was" load_buttons off off

reader do "Вход/выход из кабины" Press
trolley_unlocked() { reader actions "$trolley" | grep -qi increase; }
check "the cabin is entered: the trolley offers Increase" eventually trolley_unlocked
# What each action does, in Russian words: no Latin letter, as Qt says it with no translation loaded.
russian() { [ -n "$1" ] && ! grep -q '[A-Za-z]' <<<"$1"; }
check "the reader hears the trolley's actions in Russian" russian "$(reader described "$trolley")"
check "and the cabin button's" russian "$(reader described "Вход/выход из кабины")"
reader set "$hoist" 100
check "the hoist set to 100 offers hanging" eventually load_buttons on off
reader do "$trolley" Increase
check "Increase moves the trolley by one" eventually value_is "$trolley" 1
check "the dot follows the trolley" eventually plan_dot_at 1 0
check "the hoist slider follows the trolley (left 12)" eventually left_is "$hoist" 12
reader set "$trolley" 200
check "the trolley set to 200 carries the hoist to 410" eventually left_is "$hoist" 410
check "and the dot to 200,0" eventually plan_dot_at 200 0

[ $failed -eq 0 ] || { echo "# reader:"; cat "$work/reader.log"; echo "# program output:"; cat "$work/program.log"; }
finish
