#!/usr/bin/env bash
# Starts the built program in a real X server (1024x768x24), with no window manager or under openbox,
# drives it only through X input (xdotool) and reads only what X shows (xprop, xwininfo, screenshots).
# Usage: program.sh PROGRAM none|openbox [NAME]: with NAME, runs a copy of the program under that name.
set -uo pipefail

source "$(dirname "$0")/../checks.sh"
program=$1
wm=$2
if [ -n "${3:-}" ]; then
    cp "$program" "$work/$3"
    program="$work/$3"
fi

# --- the X server, and the window manager if asked for ---
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
eventually test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    eventually sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        { echo "openbox did not start"; exit 1; }
fi

# --- helpers reading what X shows ---
title=$(basename "$program")
title=${title%%.*}
title="${title:0:1}$(printf '%s' "${title:1}" | tr '[:upper:]' '[:lower:]')"

find_window() { # name regex
    timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
window_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# Outer geometry "x y width height": the client plus the frame the window manager drew, if any.
outer_geometry() {
    local info extents left=0 right=0 top=0 bottom=0
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
    [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
    local x y w h
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
client_origin() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
}
screenshot() { import -window root "$work/shot.png" 2>/dev/null; }

# The plan: white with exactly one 4x4 black dot at (x, y).
plan_dot_at() {
    local expected=() px py
    screenshot || return 1
    for ((py = $2; py < $2 + 4; py++)); do
        for ((px = $1; px < $1 + 4; px++)); do expected+=("$px,$py:#000000"); done
    done
    local shown
    shown=$(convert "$work/shot.png" -crop "204x404+$((ox + 530))+$((oy + 30))" +repage -depth 8 txt:- |
        awk 'NR > 1 && $3 != "#FFFFFF" { print $1 $3 }' | sort)
    [ "$shown" = "$(printf '%s\n' "${expected[@]}" | sort)" ]
}

# A button shows a black caption when enabled, a grey one when disabled.
button_enabled() { # left top width
    screenshot || return 1
    local darkest
    darkest=$(convert "$work/shot.png" -crop "$(($3 - 8))x15+$((ox + $1 + 4))+$((oy + $2 + 5))" +repage \
        -colorspace Gray -format '%[fx:minima]' info:)
    awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }'
}
# The load buttons' states, each "on" or "off": check load_buttons on off.
load_buttons() {
    state() { if button_enabled "$@"; then echo on; else echo off; fi; }
    [ "$(state 160 455 105) $(state 280 455 95)" = "$1 $2" ]
}

keys() { xdotool key --delay 30 "$@"; }

# A box captioned with the title, in the middle of the screen, closed by Enter; the window goes on.
box_comes_and_goes() {
    local box
    box=$(find_window "^${title}\$")
    [ -n "$box" ] || { echo "# no box came up"; return 1; }
    [ "$(window_name "$box")" = "$title" ] || { echo "# caption: $(window_name "$box")"; return 1; }
    local bx by bw bh
    read -r bx by bw bh <<<"$(outer_geometry "$box")"
    local dx=$((bx + bw / 2 - 512)) dy=$((by + bh / 2 - 384))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] || { echo "# box at $bx $by ${bw}x$bh, not centred"; return 1; }
    keys Return
    eventually sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
}

# --- the run ---
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(find_window '^Мостовой кран\(грузоподъёмность 10 т\)$')
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/program.log"; exit 1; }
read -r ox oy <<<"$(client_origin "$window")"

check "caption is exactly the window's caption" test "$(window_name "$window")" = "Мостовой кран(грузоподъёмность 10 т)"
outer_is() { # x y width height
    local got
    got=$(outer_geometry "$window")
    [ "$got" = "$*" ] || { echo "# outer geometry $got" >&2; return 1; }
}
check "outer frame 800x560 centred at 112,104" eventually outer_is 112 104 800 560
check "window icon is 32x32" sh -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon (32 x 32)'"
check "window class names the program" sh -c "xprop -id $window WM_CLASS | grep -q '\"$(basename "$program")\"'"
check "window is active" eventually test "$(xdotool getwindowfocus 2>/dev/null)" = "$window"
check "plan is white with the dot at the top left" eventually plan_dot_at 0 0
check "load buttons start disabled" eventually load_buttons off off

# Enter the cabin (the cabin button has the focus), travel, lower the hook.
keys Return
keys Tab Tab $(printf 'Right %.0s' {1..10}) Tab End Tab Next Next
check "trolley 10, crane 4: dot at 10,16" eventually plan_dot_at 10 16
check "hook lowered offers hanging only" eventually load_buttons on off

# Too heavy: the warning.
keys Tab Tab Tab
xdotool type --delay 30 10001
keys shift+Tab Return
check "warning for 10001 comes up captioned, centred, closes with Enter" box_comes_and_goes
check "after the warning hanging is still offered" eventually load_buttons on off

# No number: the error box.
keys Tab ctrl+a BackSpace
xdotool type --delay 30 abc
keys shift+Tab Return
check "error box for 'abc' comes up captioned, centred, closes with Enter" box_comes_and_goes
check "after the error hanging is still offered" eventually load_buttons on off

# Hang, raise, travel, lower, remove.
keys Tab ctrl+a BackSpace
xdotool type --delay 30 5000
keys shift+Tab Return
check "hanging swaps the buttons" eventually load_buttons off on
# The clicked button went disabled: the focus is on the window, and Tab starts at the first slider.
keys Tab Tab Home Tab End shift+Tab shift+Tab End
check "travelled to 200,400 with the load" eventually plan_dot_at 200 400
check "raised hook offers nothing" load_buttons off off
keys Tab End
check "lowered again, removing is offered" eventually load_buttons off on
keys Tab Tab Tab Return
check "removing offers hanging again" eventually load_buttons on off
check "program still running" kill -0 $program_pid

if [ "$wm" = openbox ]; then
    # Close with a load hung: no question, exit status 0.
    keys shift+Tab shift+Tab Return
    eventually load_buttons off on
    xdotool windowactivate --sync "$window" 2>/dev/null
    keys alt+F4
    status=timeout
    for _ in $(seq 50); do
        if ! kill -0 $program_pid 2>/dev/null; then
            wait $program_pid
            status=$?
            break
        fi
        sleep 0.1
    done
    check "closing with a load hung ends the program with status 0 (got $status)" test "$status" = 0
fi

[ $failed -eq 0 ] || { echo "# program output:"; cat "$work/program.log"; }
finish
