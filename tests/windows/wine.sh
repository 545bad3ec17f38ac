#!/usr/bin/env bash
# Runs a Windows program under Wine: PROGRAM [ARGUMENT...], in the caller's WINEPREFIX, finding DLLs in the
# folders that WINE_DLL_DIRS lists (separated by colons). Wine hands no QT_* or QTEST_* variable to a Windows
# process, so a batch file sets each one of ours again inside it; the program's exit status is the batch file's.
set -euo pipefail
WINEPATH=""
IFS=: read -ra dll_dirs <<<"${WINE_DLL_DIRS:-}"
for dir in "${dll_dirs[@]}"; do
    WINEPATH+="Z:$dir;"
done
export WINEPATH

batch_dir=$(mktemp -d)
trap 'rm -rf "$batch_dir"' EXIT
{
    while IFS='=' read -r name value; do
        printf '@set "%s=%s"\r\n' "$name" "$value"
    done < <(env | grep -E '^QT(EST)?_' || true)
    printf '@"%s"' "$(winepath -w "$1")"
    shift
    for argument in "$@"; do
        printf ' "%s"' "$argument"
    done
    printf '\r\n@exit /b %%errorlevel%%\r\n'
} >"$batch_dir/run.bat"
wine cmd /c "$(winepath -w "$batch_dir/run.bat")"
