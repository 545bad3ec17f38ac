# Shared by the shell tests: a work folder and background processes cleaned up at exit, numbered checks
# with the closing "N passed, N failed" line, and retrying a check while the program catches up.
# Sourcing scripts set nothing first; they call `finish` last.

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() { # description command...
    if "${@:2}"; then
        passed=$((passed + 1))
        echo "ok - $1"
    else
        failed=$((failed + 1))
        echo "not ok - $1"
    fi
}

# Retries a check for up to EVENTUALLY_SECONDS (5): the program handles input on its own time.
eventually() {
    local deadline=$((SECONDS + ${EVENTUALLY_SECONDS:-5}))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

finish() {
    echo "$passed passed, $failed failed"
    [ $failed -eq 0 ]
}
