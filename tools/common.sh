# Shared by the tools: installs missing Debian packages and builds with a preset.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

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
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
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
