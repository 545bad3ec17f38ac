# Shared by the shell tests: a work folder and background processes cleaned up at exit, numbered checks
# with the closing "N passed, N failed" line, and retrying a check while the program catches up.
# Sourcing scripts set nothing first; they call `finish` last. HOME and the XDG folders point into the work
# folder.

work=$(mktemp -d)
chmod 700 "$work"
# Whatever a test starts (a window manager, a compositor, a bus, the program) writes here, not in the
# user's home.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
    XDG_DATA_HOME=$work/home/.local/share XDG_STATE_HOME=$work/home/.local/state XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# Temporary files of the tools a test runs (lintian leaves its own in TMPDIR) go with the work folder.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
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

# Retries a check for up to EVENTUALLY_SECONDS (15): the program handles input on its own time, and a
# loaded machine may keep it waiting.
eventually() {
    local deadline=$((SECONDS + ${EVENTUALLY_SECONDS:-15}))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

finish() {
    echo "$passed passed, $failed failed"
    [ $failed -eq 0 ]
}
