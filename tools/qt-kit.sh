# shellcheck shell=bash disable=SC2034,SC2154,SC2311 # its variables are the kit scripts' (kit_qt_options is
# theirs to set), and common.sh, sourced first, sets inherit_errexit
# Sourced by the tools that build Qt for another platform (tools/windows-kit.sh, tools/web-kit.sh): the
# source of the very Qt that the Linux build uses (Debian's qt6-base), built with the host's Qt tools, and
# Qt's Russian texts from Debian's qt6-translations-l10n. Built once per machine into the user's cache, in a
# folder named by the versions and the options, since it takes minutes.

qt_kit_packages=(dpkg-dev xz-utils perl qt6-translations-l10n)

# Qt's widgets, dialogs and document formats that neither the program nor its tests use, left out of the
# toolkits to shorten their build; a use of one fails at compile time. The main window and the input dialog
# stay: Qt's own sources (its compatibility code, the Windows style) include them whatever is configured.
qt_kit_unused_features=(graphicsview graphicseffect mdiarea dockwidget calendarwidget datetimeedit
    treewidget listwidget tablewidget textbrowser splashscreen fontcombobox lcdnumber dial keysequenceedit
    commandlinkbutton columnview datawidgetmapper undoview wizard colordialog filedialog fontdialog
    progressdialog errormessage toolbox syntaxhighlighter pdf textodfwriter textmarkdownreader textmarkdownwriter)
qt_kit_unused_features=("${qt_kit_unused_features[@]/#/-DFEATURE_}")
qt_kit_unused_features=("${qt_kit_unused_features[@]/%/=OFF}")

source_version() { # binary package -> its source package's version
    dpkg-query -W -f='${source:Version}' "$1"
}

# The kit's folder in the user's cache, named by Qt's version, the platform and a digest of the recipe: the
# options (kit_qt_options) and the named compiler's version.
qt_kit_dir() { # platform compiler-version
    local recipe
    recipe=$(printf '%s\n' "${kit_qt_options[@]}" "$2" | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/mostkran/qt-$(source_version qt6-base-dev)-$1-$recipe"
}

# Fetches the named source packages at the given versions into the current folder, through a source list
# made from the machine's own apt sources (deb-src beside each deb), without touching the machine's: apt
# checks them against the archive's signed index.
fetch_sources() { # package=version...
    mkdir -p apt/sources apt/lists/partial apt/cache
    local list
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$list"
    done >apt/sources/src.list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$list" && echo
    done >apt/sources/src.sources
    local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$PWD/apt/sources"
        -o "Dir::State::Lists=$PWD/apt/lists" -o "Dir::Cache=$PWD/apt/cache" -o Debug::NoLocking=1)
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    apt-get "${options[@]}" -q update >/dev/null
    apt-get "${options[@]}" -q source --download-only "$@" >/dev/null
}

# Debian's qt6-base source, configured with the given options and then the kit's (kit_qt_options), built and
# installed there.
build_qt_kit() { # name destination configure-option...
    local name=$1 kit=$2 work
    shift 2
    work=$(mktemp -d)
    # A RETURN trap outlives the function that set it: this one goes with its first run.
    trap 'rm -rf "$work"; trap - RETURN' RETURN
    echo "Building the $name toolkit into $kit (once per machine)"
    local started=$SECONDS
    mkdir -p "$(dirname "$kit")"
    rm -rf "$kit.partial"
    # Each stage says when it is done and how long it took (fd 3: the terminal); the build, every tenth of
    # its steps.
    exec 3>&1
    # Not on the left of || or in an if: bash would then ignore set -e within, and go on past a failure.
    set +e
    (
        set -e
        stage_started=$SECONDS
        done_with() { echo "  $1 in $((SECONDS - stage_started)) s" >&3; stage_started=$SECONDS; }
        cd "$work"
        fetch_sources "qt6-base=$(source_version qt6-base-dev)"
        dpkg-source -x ./*.dsc >/dev/null 2>&1
        done_with "fetched and unpacked Qt's source"
        cd qt6-base-*/
        cmake -S . -B build -G Ninja --log-level=ERROR -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
            -DCMAKE_INSTALL_PREFIX="$kit.partial" "$@" "${kit_qt_options[@]}" >/dev/null
        done_with "configured Qt"
        # Written through the shell's fd 3, not by opening /dev/fd/3, which would truncate a log file there;
        # the build's own lines kept for its errors.
        cmake --build build -j "$(nproc)" | tee "$work/qt-build.log" | awk '/^\[[0-9]+\/[0-9]+\]/ {
            split(substr($1, 2), step, "/"); share = int(10 * step[1] / step[2])
            if (share > shown) { shown = share; print "    Qt " share * 10 "% built"; fflush() } }' >&3
        done_with "built Qt"
        cmake --install build >/dev/null
        mkdir -p "$kit.partial/translations"
        cp /usr/share/qt6/translations/qtbase_ru.qm "$kit.partial/translations/"
        done_with "installed the toolkit"
    ) >"$work/kit.log" 2>&1
    local status=$?
    set -e
    if [ $status -ne 0 ]; then
        tail -n 40 "$work/kit.log" >&2
        grep -s -m 3 -A 12 '^FAILED: ' "$work/qt-build.log" >&2 || true
        echo "The $name toolkit did not build (its log is above)" >&2
        return 1
    fi
    mv "$kit.partial" "$kit"
    echo "Built the $name toolkit in $((SECONDS - started)) s, $(du -sh "$kit" | cut -f1)."
}
