#!/usr/bin/env bash
# A bounded fuzz run of the conversion: FUZZ_SECONDS (60 by default) from the seeds in fuzz/corpus, inputs up
# to 32767 characters, what it finds kept in WORK/corpus. With --keep (tools/fuzz), what it found is merged
# into fuzz/corpus, minimised, to be committed.
# Usage: run.sh FUZZER WORK [--keep]
set -euo pipefail
fuzzer=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/corpus"
options=(-max_len=32767 -dict="$here/strtofloat.dict" -print_final_stats=1 -artifact_prefix="$work/")
if "$fuzzer" "${options[@]}" -max_total_time="${FUZZ_SECONDS:-60}" "$work/corpus" "$here/corpus" >"$work/last-run.log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$work/last-run.log"
else
    tail -n 40 "$work/last-run.log"
    exit 1
fi
if [ "${3:-}" = --keep ]; then
    merged=$(mktemp -d)
    "$fuzzer" "${options[@]}" -merge=1 "$merged" "$here/corpus" "$work/corpus" >"$work/merge.log" 2>&1
    rm -rf "$here/corpus" && mv "$merged" "$here/corpus"
    echo "fuzz/corpus: $(ls "$here/corpus" | wc -l) seeds"
fi
