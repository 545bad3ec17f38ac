# shellcheck shell=bash disable=SC2034 # its variables are the tools'
# Shared by the tools: installs missing Debian packages and builds with a preset.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
# A command substitution stops at its first failure too, as the rest of a tool does under set -e.
shopt -s inherit_errexit

# Installs those of the named Debian packages that are missing, as root or through sudo. Where neither can
# (an ordinary user without sudo, or one sudo refuses), it names them, prints the command for root and
# stops before anything is done.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null || ! sudo -v; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root, then run this again:" >&2
            echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    # apt's line for each package it unpacks and sets up goes to a log; what is installed, or where it
    # failed, is said here.
    local log=build/apt.log started=$SECONDS
    mkdir -p build
    echo "Installing ${missing[*]} (apt's log: $log)"
    if ! { "${as_root[@]}" apt-get update -q &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    } >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "apt-get could not install ${missing[*]}; its log: $log" >&2
        exit 1
    fi
    echo "Installed ${#missing[@]} packages and what they need in $((SECONDS - started)) s"
}

# qt6-translations-l10n: Qt's own texts (a context menu, a screen reader's action names) in Russian.
# fonts-dejavu-extra: DejaVu Sans Condensed, the window font's substitute.
build_packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra)

# Configures and builds the preset's tree.
build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(nproc)"
}

# Runs a command on the headless screen the tests use.
headless() { QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/offscreen.json" "$@"; }

# This machine's package archives, deb822 .sources and one-line sources.list entries alike, as one-line
# entries with one component each, "deb [OPTIONS] URI SUITE COMPONENT": an archive's component once, and
# each archive and suite with the options of its first entry (the .sources' come first, with their
# Signed-By), since apt refuses one that two entries give other options. mmdebstrap takes one file, and
# reads it in one form.
archive_entries() {
    {
        for list in /etc/apt/sources.list.d/*.sources; do
            if [ -f "$list" ]; then cat "$list" && echo; fi
        done | awk 'BEGIN { RS = ""; FS = "\n" }
            { types = uris = suites = components = options = ""; enabled = 1
              for (i = 1; i <= NF; i++) {
                  if ($i ~ /^#/ || $i ~ /^[ \t]/) continue
                  n = index($i, ":"); name = tolower(substr($i, 1, n - 1)); value = substr($i, n + 1)
                  gsub(/^[ \t]+|[ \t]+$/, "", value)
                  if (name == "types") types = value; else if (name == "uris") uris = value
                  else if (name == "suites") suites = value; else if (name == "components") components = value
                  else if (name == "enabled") enabled = tolower(value) != "no"
                  else if (name == "signed-by" && value != "") options = options " signed-by=" value
                  else if (name == "architectures") { gsub(/ +/, ",", value); options = options " arch=" value }
              }
              if (!enabled || (" " types " ") !~ / deb /) next
              nu = split(uris, u, " "); ns = split(suites, s, " "); nc = split(components, c, " ")
              for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) for (d = 1; d <= nc; d++)
                  print u[a] "\t" s[b] "\t" c[d] "\t" substr(options, 2) }'
        for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            if [ -f "$list" ]; then cat "$list"; fi
        done | awk '$1 == "deb" {
            i = 2; options = ""
            if ($i ~ /^\[/) { while (i <= NF) { options = options " " $i; if ($(i++) ~ /\]$/) break } }
            gsub(/[][]/, "", options)
            for (j = i + 2; j <= NF && $j !~ /^#/; j++) print $i "\t" $(i + 1) "\t" $j "\t" substr(options, 2) }'
    } | awk 'BEGIN { FS = "\t" }
        { uri = $1; sub(/\/$/, "", uri); archive = uri " " $2 }
        !(archive in options) { options[archive] = $4 }
        !seen[archive " " $3]++ {
            print "deb " (options[archive] != "" ? "[" options[archive] "] " : "") uri " " $2 " " $3 }'
}
