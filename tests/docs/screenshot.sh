#!/usr/bin/env bash
# The README's picture is today's program: photographed again by tools/screenshot, the same pixels, where
# the machine has the Qt and font packages the picture was drawn with (other versions draw otherwise:
# skipped, exit 77). Usage: screenshot.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
picture=$source_dir/docs/screenshot.png
drawn_with=$(identify -format '%c' "$picture")
here=$(source "$source_dir/tools/common.sh" && drawn_with)
if [ "$drawn_with" != "$here" ]; then
    echo "skipped: the picture was drawn with '$drawn_with', this machine has '$here'"
    exit 77
fi
"$source_dir/tools/screenshot" "$1" "$work/shot.png" >"$work/screenshot.log" 2>&1 || cat "$work/screenshot.log"
differing() { compare -metric AE "$picture" "$work/shot.png" null: 2>&1; }
check "docs/screenshot.png is what the program draws today ($(differing) pixels differ)" test "$(differing)" = 0
finish
