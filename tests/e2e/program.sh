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
    [ "$(window_name "$box")" = "$title" ] || { echo "# caption: $(window_name "$box")"; return 1; }
    local bx by bw bh
    read -r bx by bw bh <<<"$(outer_geometry "$box")"
    local dx=$((bx + bw / 2 - 512)) dy=$((by + bh / 2 - 384))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] || { echo "# box at $bx $by ${bw}x$bh, not centred"; return 1; }
    if [ "$wm" = openbox ]; then
        # The buttons a window manager draws follow the Motif decorations: minimise 0x20, maximise 0x40.
        local hints flags decorations
        hints=$(xprop -id "$box" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ',')
        read -r flags _ decorations _ <<<"$hints"
        (((flags & 2) && !(decorations & 0x60))) || { echo "# the box's decorations: $hints"; return 1; }
        xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q CLOSE || { echo "# the box cannot be closed"; return 1; }
        ! xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || { echo "# the box maximises"; return 1; }
    fi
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
