#!/usr/bin/env bash
# Starts the built program under a Wayland compositor (weston, headless) with Qt's Wayland platform and
# reads what the program tells the compositor: its window, caption, size, first frame and app id.
# Usage: wayland.sh PROGRAM [DESKTOP_ENTRY]: the app id must name the desktop entry (the source tree's by
# default).
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
program=$1
entry=${2:-$(dirname "$0")/../../app/ru.mostkran.mostkran.desktop}

weston --backend=headless-backend.so --socket=mostkran-test --idle-time=0 --width=1024 --height=768 \
    >"$work/weston.log" 2>&1 &
pids+=($!)
eventually test -S "$XDG_RUNTIME_DIR/mostkran-test" || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }

WAYLAND_DISPLAY=mostkran-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
said() { grep -qF -- "$1" "$work/program.log"; }
# libwayland before 1.23 writes objects as wl_surface@13, from 1.23 on as wl_surface#13.
first_frame() { grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/program.log" && said '.commit()'; }

check "a top-level window is made" eventually said '.get_toplevel('
check "captioned exactly" eventually said '.set_title("Мостовой кран(грузоподъёмность 10 т)")'
check "window is 800x560" eventually said '.set_window_geometry(0, 0, 800, 560)'
check "its first frame is shown" eventually first_frame
check "its app id names the desktop entry" eventually said ".set_app_id(\"$(basename "$entry" .desktop)\")"
sleep 1
check "program keeps running" kill -0 $program_pid
check "Qt reports no warning" sh -c "! grep -v '^\\[' '$work/program.log' | grep -qiE 'warning|error|failed'"
[ $failed -eq 0 ] || { echo "# program output:"; grep -v '^\[' "$work/program.log" | head -n 40; }
finish
