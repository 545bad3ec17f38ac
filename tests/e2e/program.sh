#!/usr/bin/env bash
# Starts the built program in a real X server (1024x768x24), with no window manager or under openbox,
# drives it only through X input (xdotool) and reads only what X shows (xprop, xwininfo, screenshots).
# Usage: program.sh PROGRAM none|openbox [NAME TITLE]: with NAME, runs a copy of the program under that name,
# whose boxes are then captioned TITLE (else mostkran).
set -uo pipefail

source "$(dirname "$0")/../checks.sh"
program=$1
wm=$2
if [ -n "${3:-}" ]; then
    cp "$program" "$work/$3"
    program="$work/$3"
fi

source "$(dirname "$0")/x11.sh"
[ "$wm" = openbox ] && start_openbox

title=${4:-mostkran}

# A box captioned with the title, in the middle of the screen, with no minimise or maximise button under a
# window manager, closed by Enter; the window goes on.
box_comes_and_goes() {
    local box
    box=$(find_window "^${title}\$")
    [ -n "$box" ] || { echo "# no box came up"; return 1; }
    # Whatever is wrong with it, the box is closed after: the checks that follow find the program as it was.
    local wrong
    wrong=$(box_is_right "$box")
    if [ "$wm" = openbox ] && [ -z "$wrong" ]; then
        wrong=$(box_comes_back_when_minimised "$box")
    fi
    xdotool windowactivate --sync "$box" 2>/dev/null
    keys Return
    eventually sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || wrong+=" it did not close with Enter"
    [ -z "$wrong" ] || { echo "# $wrong"; return 1; }
}
box_is_right() { # box: prints what is wrong
    [ "$(window_name "$1")" = "$title" ] || echo "caption: $(window_name "$1")"
    local bx by bw bh
    read -r bx by bw bh <<<"$(outer_geometry "$1")"
    local dx=$((bx + bw / 2 - 512)) dy=$((by + bh / 2 - 384))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] || echo "box at $bx $by ${bw}x$bh, not centred"
    [ "$wm" = openbox ] || return 0
    # The buttons a window manager draws follow the Motif decorations: minimise 0x20, maximise 0x40.
    local hints flags decorations
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ',')
    read -r flags _ decorations _ <<<"$hints"
    (((flags & 2) && !(decorations & 0x60))) || echo "the box's decorations: $hints"
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q CLOSE || echo "the box cannot be closed"
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || echo "the box maximises"
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    [ "$((owner))" = "$window" ] || echo "transient for $owner, not for the window"
}
# Openbox offers to minimise any dialog, and minimises the box's window with it: both come back.
box_comes_back_when_minimised() { # box: prints what is wrong
    xprop -spy -id "$1" WM_STATE >"$work/box-state" 2>/dev/null &
    local spy=$!
    eventually grep -q Normal "$work/box-state"
    xdotool windowminimize "$1"
    back_again() {
        grep -q Iconic "$work/box-state" && [ "$(grep -o 'Iconic\|Normal' "$work/box-state" | tail -n1)" = Normal ] &&
            xprop -id "$window" WM_STATE | grep -q 'window state: Normal'
    }
    eventually back_again || echo "minimised, the box stayed so: $(grep -o 'Iconic\|Normal' "$work/box-state" | paste -sd ' ')"
    kill $spy
    # Left iconic, it is shown again here, so that it can be closed.
    xdotool windowmap "$1" windowmap "$window" 2>/dev/null
}

# --- the run ---
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(find_window '^Мостовой кран\(грузоподъёмность 10 т\)$')
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/program.log"; exit 1; }
read -r ox oy <<<"$(client_origin "$window")"

check "caption is exactly the window's caption" test "$(window_name "$window")" = "Мостовой кран(грузоподъёмность 10 т)"
legacy_name=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')
check "the legacy title reads the same, whatever the locale ($legacy_name)" \
    test "$legacy_name" = "Мостовой кран(грузоподъёмность 10 т)"
outer_is() { # x y width height
    local got
    got=$(outer_geometry "$window")
    [ "$got" = "$*" ] || { echo "# outer geometry $got" >&2; return 1; }
}
check "outer frame 800x560 centred at 112,104" eventually outer_is 112 104 800 560
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
check "window icon carries 16, 32 and 48 pixels" test "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) "
check "no image plugin and no libjpeg loaded" sh -c "! grep -qE 'imageformats|libjpeg' /proc/$program_pid/maps"
check "window class names the program" sh -c "xprop -id $window WM_CLASS | grep -q '\"$(basename "$program")\"'"
check "window is active" eventually test "$(xdotool getwindowfocus 2>/dev/null)" = "$window"
check "plan is white with the dot at the top left" eventually plan_dot_at 0 0
check "load buttons start disabled" eventually load_buttons off off

# Enter the cabin (the cabin button has the focus), travel, lower the hook.
keys Return
keys Tab Tab $(printf 'Right %.0s' {1..10}) Tab End Tab Next Next
check "trolley 10, crane 4: dot at 10,16" eventually plan_dot_at 10 16
check "hook lowered offers hanging only" eventually load_buttons on off

# Too heavy: the warning. It comes up from the keyboard while the mouse holds the trolley's groove down,
# right of the thumb, where Qt pages the trolley on every 50 ms: the trolley stops while the box is up, and
# after.
keys Tab Tab Tab
xdotool type --delay 30 10001
xdotool mousemove $((ox + 400)) $((oy + 42)) mousedown 1
keys Tab Tab Tab Tab Return
stopped="no box came up"
[ -n "$(find_window "^${title}\$")" ] && stopped=$(plan_dot)
sleep 1.5
check "the trolley stays where it was while the box is up ($stopped)" test "$(plan_dot)" = "$stopped"
check "warning for 10001 comes up captioned, centred, closes with Enter" box_comes_and_goes
sleep 0.5
check "and after it closed" test "$(plan_dot)" = "$stopped"
xdotool mouseup 1
check "after the warning hanging is still offered" eventually load_buttons on off

# Pasted: 20 t written with an exponent beyond what a C library may read (20,004 characters).
keys Tab ctrl+a BackSpace
paste_text "0.$(zeros 19995)2e20000"
keys shift+Tab Return
check "a pasted 20 t with the exponent 20000: the warning" box_comes_and_goes
check "and nothing hung" eventually load_buttons on off

# No number: the error box.
keys Tab ctrl+a BackSpace
xdotool type --delay 30 abc
keys shift+Tab Return
check "error box for 'abc' comes up captioned, centred, closes with Enter" box_comes_and_goes
check "after the error hanging is still offered" eventually load_buttons on off

# Hang 5 t, pasted with the exponent -25000; raise, travel, lower, remove.
keys Tab ctrl+a BackSpace
paste_text "5$(zeros 25003)e-25000"
keys shift+Tab Return
check "a pasted 5 t with the exponent -25000 hangs: the buttons swap" eventually load_buttons off on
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
    # Maximising is the window manager's: it stays maximised, and restoring gives the first frame back.
    maximised() {
        outer_is 0 0 1024 768 && xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ
    }
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    check "maximised, the window fills the screen" eventually maximised
    sleep 0.5 # long enough for a refit to undo it
    check "and stays maximised" maximised
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    check "restored, the outer frame is 800x560 at 112,104 again" eventually outer_is 112 104 800 560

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
