# Shared by the X11 tests: a fresh X server (1024x768x24) for this test alone, and helpers that read only
# what X shows (xprop, xwininfo, screenshots). Sourced after checks.sh; `ox oy` are the client's origin,
# set by the test once its window is up.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
eventually test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Starts openbox on this server; returns once it has taken the screen and read its theme, so that the
# program's window is one it manages.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    openbox_ready() { xprop -root _NET_SUPPORTING_WM_CHECK _OB_THEME | grep -q 'window id' &&
        xprop -root _OB_THEME | grep -q ' = '; }
    eventually openbox_ready || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
}
find_window() { # name regex
    timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
window_name() { LC_ALL=C.UTF-8 xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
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
    shown=$(plan_pixels | awk 'NR > 1 && $3 != "#FFFFFF" { print $1 $3 }' | sort)
    [ "$shown" = "$(printf '%s\n' "${expected[@]}" | sort)" ]
}

# Where the plan's dot is: "x,y" of its top left pixel.
plan_dot() {
    screenshot || return 1
    plan_pixels | awk 'NR > 1 && $3 == "#000000" { sub(":", "", $1); print $1; exit }'
}

# The plan's pixels in the last screenshot, as ImageMagick's text: the plan is 204x404 at 530,30.
plan_pixels() { convert "$work/shot.png" -crop "204x404+$((ox + 530))+$((oy + 30))" +repage -depth 8 txt:-; }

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

# Puts the text on the clipboard, served by xclip until another takes it or the test ends, and pastes it
# into the focused control: a text of thousands of characters, as an operator would bring one in.
paste_text() {
    printf %s "$1" >"$work/clipboard"
    xclip -quiet -selection clipboard -i "$work/clipboard" >/dev/null 2>&1 &
    pids+=($!)
    eventually sh -c "xclip -selection clipboard -o 2>/dev/null | cmp -s - '$work/clipboard'" ||
        { echo "# the clipboard did not take the text"; return 1; }
    keys ctrl+v
}
zeros() { printf "%${1}s" | tr ' ' 0; }
