#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh prefix of its own, in a real X server under openbox: installs
# silently, carries exactly the DLLs its programs import, registers the program and its uninstaller; the
# installed program is driven through X input and read from screenshots (the window, its thirteen
# controls, the keys, the load, the capacity warning, long pasted masses, the error box, the decimal comma
# of a Russian Windows); then it uninstalls silently and leaves no file and no registry key behind.
# Usage: installer.sh INSTALLER
set -uo pipefail

source "$(dirname "$0")/../checks.sh"
installer=$(realpath "$1")
source "$(dirname "$0")/../e2e/x11.sh"
start_openbox

export WINEPREFIX=$work/prefix WINEDEBUG=-all
# Wine takes the Windows locale from the Unix one, which must exist: compiled into the work folder.
export LOCPATH=$work/locale
mkdir "$LOCPATH"
for locale in en_US ru_RU; do
    localedef --no-archive -i $locale -f UTF-8 "$LOCPATH/$locale.UTF-8" 2>/dev/null ||
        { echo "localedef could not compile $locale.UTF-8"; exit 1; }
done
run_wine() { wine "$@" >>"$work/wine.log" 2>&1; }
run_wine wineboot --init
wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/mostkran"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Мостовой кран"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\mostkran'
registry_mentions() { grep -ih '^\[.*mostkran' "$WINEPREFIX"/*.reg | sed 's/\] .*/]/'; }

# --- install ---
check "the installer runs silently and succeeds" run_wine "$installer" /S
wineserver -w
check "the program is under Program Files" test -f "$dir/mostkran.exe"
check "the Start menu has the program" test -f "$menu/Мостовой кран.lnk"
check "Windows lists the uninstaller" sh -c "wine reg query '$uninstall_key' /v UninstallString 2>/dev/null |
    grep -qF 'C:\\Program Files\\mostkran\\Uninstall.exe'"

# Every DLL a shipped PE file imports is shipped or is one of Windows' own (in the prefix's system32), and
# every shipped DLL is imported by one of them or is a plugin.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'; }
unresolved=() imported=()
while IFS= read -r -d '' pe; do
    while IFS= read -r name; do
        imported+=("${name,,}")
        # API sets (api-ms-*, ext-ms-*) are names that the loader maps onto system DLLs.
        [[ "${name,,}" =~ ^(api|ext)-ms- ]] ||
            [ -n "$(find "$dir" "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$name" | head -n1)" ] ||
            unresolved+=("$name")
    done < <(imports "$pe")
done < <(find "$dir" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
check "every import is shipped or Windows' own (${unresolved[*]:-})" test ${#unresolved[@]} -eq 0
unused=()
for dll in "$dir"/*.dll; do
    name=$(basename "$dll")
    printf '%s\n' "${imported[@]}" | grep -qxF "${name,,}" || unused+=("$name")
done
check "no DLL is shipped that nothing imports (${unused[*]:-})" test ${#unused[@]} -eq 0

# --- the installed program ---
start_program() { # LANG
    (cd "$dir" && LANG=$1 exec wine mostkran.exe) >>"$work/program.log" 2>&1 &
    pids+=($!)
    window=$(find_window '^Мостовой кран\(грузоподъёмность 10 т\)$')
    [ -n "$window" ] || { echo "the window did not appear"; cat "$work/program.log"; exit 1; }
    read -r ox oy <<<"$(client_origin "$window")"
    eventually test "$(xdotool getwindowfocus 2>/dev/null)" = "$window"
}
close_program() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    keys alt+F4
    eventually sh -c "! xwininfo -id $window >/dev/null 2>&1"
}
# Something other than the window's colour is drawn in the client rectangle x y width height.
drawn_in() {
    screenshot || return 1
    convert "$work/shot.png" -crop "$3x$4+$((ox + $1))+$((oy + $2))" +repage -depth 8 txt:- |
        awk -v face="$background" 'NR > 1 && $3 != face { found = 1 } END { exit !found }'
}
# A box captioned mostkran (the program file's name), closed with Enter. Its client area holds the stop
# icon's red where it shows that icon, and neither that red nor a warning icon's yellow where it shows none
# (the window manager's title bar, with the program's yellow icon, is no part of it).
box_showing() { # stop-icon|no-icon
    local box
    box=$(find_window '^mostkran$')
    [ -n "$box" ] || { echo "# no box came up"; return 1; }
    local wrong=""
    [ "$(window_name "$box")" = mostkran ] || wrong="caption: $(window_name "$box")"
    screenshot
    local bx by info
    read -r bx by <<<"$(client_origin "$box")"
    info=$(xwininfo -id "$box")
    local area="$(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info")+$bx+$by"
    local red='r > 0.7 && g < 0.35 && b < 0.35' yellow='r > 0.7 && g > 0.6 && b < 0.35'
    seen() { [ "$(convert "$work/shot.png" -crop "$area" +repage -fx "$1" -format '%[fx:maxima]' info:)" = 1 ]; }
    case $1 in
    stop-icon) seen "$red" || wrong+=" no stop icon in the box" ;;
    no-icon) ! seen "$red" && ! seen "$yellow" || wrong+=" an icon's colours in the box" ;;
    esac
    keys Return
    eventually sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || wrong+=" it did not close with Enter"
    [ -z "$wrong" ] || { echo "# $wrong"; return 1; }
}

start_program en_US.UTF-8
check "caption is exactly the window's caption" test "$(window_name "$window")" = "Мостовой кран(грузоподъёмность 10 т)"
screenshot
background=$(convert "$work/shot.png" -crop "1x1+$((ox + 5))+$((oy + 5))" +repage -depth 8 txt:- | awk 'NR == 2 { print $3 }')
echo "# the window's colour: $background"
for control in "trolley slider:10 30 420 25" "hoist slider:10 55 25 300" "crane slider:465 25 25 420" \
    "plan:530 30 204 404" "cabin button:15 455 130 25" "hang button:160 455 105 25" \
    "remove button:280 455 95 25" "mass box:175 505 75 21" "trolley label:135 8 40 13" "plan label:600 8 40 13" \
    "hoist label:135 360 40 13" "crane label:390 450 40 13" "mass label:180 490 40 13"; do
    # shellcheck disable=SC2086
    check "the ${control%%:*} is drawn at ${control#*:}" drawn_in ${control#*:}
done
check "plan is white with the dot at the top left" eventually plan_dot_at 0 0
check "load buttons start disabled" eventually load_buttons off off

keys Return
keys Tab Tab $(printf 'Right %.0s' {1..10}) Tab End Tab Next Next
check "in the cabin, trolley 10, crane 4: dot at 10,16" eventually plan_dot_at 10 16
check "hook at 100 offers hanging only" eventually load_buttons on off
keys Tab Tab Tab
xdotool type --delay 30 10001
keys shift+Tab Return
check "the capacity warning for 10001, with no icon" box_showing no-icon
# Pasted: 20 t written with an exponent beyond what MinGW's C library reads (20,004 characters).
keys Tab ctrl+a BackSpace
paste_text "0.$(zeros 19995)2e20000"
keys shift+Tab Return
check "a pasted 20 t with the exponent 20000: the warning" box_showing no-icon
keys Tab ctrl+a BackSpace
xdotool type --delay 30 abc
keys shift+Tab Return
check "the error box for 'abc', with the stop icon" box_showing stop-icon
keys Tab ctrl+a BackSpace
paste_text "5$(zeros 25003)e-25000"
keys shift+Tab Return
check "a pasted 5 t with the exponent -25000 hangs: the buttons swap" eventually load_buttons off on
close_program

# A Russian Windows writes a decimal comma: 2,5 is a mass, 2.5 is no number.
start_program ru_RU.UTF-8
keys Return Tab Tab Tab End Tab Tab Tab Tab
xdotool type --delay 30 2.5
keys shift+Tab Return
check "in Russian, '2.5' is no number" box_showing stop-icon
check "and hangs nothing" eventually load_buttons on off
keys Tab ctrl+a BackSpace
xdotool type --delay 30 2,5
keys shift+Tab Return
check "in Russian, '2,5' hangs" eventually load_buttons off on
close_program
wineserver -w

# --- uninstall ---
check "the uninstaller runs silently and succeeds" run_wine "$dir/Uninstall.exe" /S
wineserver -w
check "no file of the program is left" test ! -e "$dir"
check "no Start menu entry is left" test ! -e "$menu"
left=$(registry_mentions)
check "no registry key names the program (${left:-none})" test -z "$left"

[ $failed -eq 0 ] || { echo "# program output:"; cat "$work/program.log"; }
finish
