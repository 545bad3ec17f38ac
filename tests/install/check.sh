#!/usr/bin/env bash
# Checks what the build installs. Usage: check.sh BUILD_DIR tree|package
#   tree:    cmake --install into a temporary prefix; the desktop entry and the AppStream metainfo
#            pass their validators, and every file is where the desktop looks for it.
#   package: cpack builds the Debian package; its metadata and its file list are checked.
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
build=$1

installed_files=(
    bin/mostkran
    share/applications/ru.mostkran.Mostkran.desktop
    share/metainfo/ru.mostkran.Mostkran.metainfo.xml
    share/icons/hicolor/32x32/apps/mostkran.png
    share/icons/hicolor/48x48/apps/mostkran.png
    share/icons/hicolor/64x64/apps/mostkran.png
    share/icons/hicolor/128x128/apps/mostkran.png
    share/icons/hicolor/256x256/apps/mostkran.png
)

icon_size_is() { # file size
    [ "$(identify -format '%wx%h' "$1")" = "$2x$2" ]
}

case $2 in
tree)
    cmake --install "$build" --prefix "$work/usr" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
    for file in "${installed_files[@]}"; do check "installs $file" test -f "$work/usr/$file"; done
    check "program is executable" test -x "$work/usr/bin/mostkran"
    check "desktop entry is valid" desktop-file-validate "$work/usr/share/applications/ru.mostkran.Mostkran.desktop"
    check "metainfo is valid" appstreamcli validate --no-net "$work/usr/share/metainfo/ru.mostkran.Mostkran.metainfo.xml"
    check "desktop entry: Russian name" grep -qx 'Name=Мостовой кран' "$work/usr/share/applications/ru.mostkran.Mostkran.desktop"
    check "desktop entry: categories" grep -qx 'Categories=Education;Simulation;' "$work/usr/share/applications/ru.mostkran.Mostkran.desktop"
    for size in 32 48 64 128 256; do
        check "icon ${size}x$size is that size" icon_size_is "$work/usr/share/icons/hicolor/${size}x$size/apps/mostkran.png" $size
    done
    ;;
package)
    (cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
    deb=$(ls "$work"/mostkran_*.deb)
    check "package is named mostkran" test "$(dpkg-deb -f "$deb" Package)" = mostkran
    check "dependencies computed from the binary name Qt Widgets" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'libqt6widgets6 (>='"
    check "dependencies name the C library" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'libc6 (>='"
    check "section is education" test "$(dpkg-deb -f "$deb" Section)" = education
    contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    for file in "${installed_files[@]}"; do check "package holds /usr/$file" grep -qx "./usr/$file" <<<"$contents"; done
    ;;
esac
finish
