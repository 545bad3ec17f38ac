#!/usr/bin/env bash
# Checks what the build installs. Usage: check.sh BUILD_DIR tree|package NAME (the program's, as the build
# names it)
#   tree:    tools/install into a temporary prefix; the desktop entry and the AppStream metainfo pass
#            their validators, every file is where the desktop looks for it, and the installed program's
#            window names its desktop entry (X11 class, Wayland app id); tools/uninstall leaves the
#            prefix as it was.
#   package: a release build of its own, with Debian's hardening, packaged by cpack; lintian accepts the
#            package, and its metadata, its files and the binary's hardening are checked.
set -uo pipefail
source "$(dirname "$0")/../checks.sh"
build=$1
name=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
id=ru.mostkran.$name

installed_files=(
    bin/$name
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/doc/$name/copyright
    share/doc/$name/changelog.gz
    share/man/man1/$name.1.gz
    share/man/ru/man1/$name.1.gz
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do installed_files+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done

icon_size_is() { # file size
    [ "$(identify -format '%wx%h' "$1")" = "$2x$2" ]
}
# Prints what a checker said, and succeeds when it said nothing but the lines matching the allowed pattern.
says_only() { # allowed-pattern command...
    local said
    said=$("${@:2}" 2>&1)
    [ -z "$(grep -vE "$1" <<<"$said")" ] || { printf '# %s\n' "${said//$'\n'/$'\n# '}"; return 1; }
}

case $2 in
tree)
    prefix=$work/usr
    # What other software has there before: a directory of its own, and an empty one the install uses.
    mkdir -p "$prefix/bin" "$prefix/share/applications"
    touch "$prefix/share/applications/other.desktop"
    tree() { (cd "$prefix" && find . | sort); }
    tree >"$work/tree-before"
    BUILD_DIR=$build "$source_dir/tools/install" "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
    for file in "${installed_files[@]}"; do check "installs $file" test -f "$prefix/$file"; done
    check "program is executable" test -x "$prefix/bin/$name"
    check "program has no RUNPATH" sh -c "! readelf -d '$prefix/bin/$name' | grep -qE 'RPATH|RUNPATH'"
    entry=$prefix/share/applications/$id.desktop
    check "desktop-file-validate says nothing" says_only '^$' desktop-file-validate "$entry"
    # appstream reads a capital only in Latin script: the Russian summary and description start with one.
    # Before 1.0 it did not know the developer tag, which replaced developer_name.
    check "appstreamcli validate --pedantic: only the Cyrillic capitals it cannot read" \
        says_only '^$|first-word-not-capitalized|unknown-tag developer$|Validation was successful' \
        appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml"
    check "desktop entry: Russian name" grep -qx 'Name=Мостовой кран' "$entry"
    check "desktop entry: category" grep -qx 'Categories=Education;' "$entry"
    check "desktop entry: the installed icon" grep -qx "Icon=$id" "$entry"
    for size in "${icon_sizes[@]}"; do
        check "icon ${size}x$size is that size" icon_size_is "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" $size
    done

    # The installed program's window, as a desktop sees it: its X11 class is the entry's StartupWMClass.
    source "$(dirname "$0")/../e2e/x11.sh"
    "$prefix/bin/$name" >"$work/program.log" 2>&1 &
    pids+=($!)
    window=$(find_window '^Мостовой кран')
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    check "window class '$class' is the entry's StartupWMClass" grep -qx "StartupWMClass=$class" "$entry"
    check "under Wayland the app id names the entry" bash "$(dirname "$0")/../e2e/wayland.sh" "$prefix/bin/$name" "$entry"

    # Uninstalled, the tree is as it was, but for what other software put since into a directory the
    # install made.
    touch "$prefix/share/man/ru/man1/other.1.gz"
    BUILD_DIR=$build "$source_dir/tools/uninstall" >"$work/uninstall.log" 2>&1 || cat "$work/uninstall.log"
    printf '%s\n' ./share/man ./share/man/ru ./share/man/ru/man1 ./share/man/ru/man1/other.1.gz |
        sort -o "$work/tree-expected" - "$work/tree-before"
    check "uninstall removes the files and the directories the install made, and nothing else" \
        diff "$work/tree-expected" <(tree)
    ;;
package)
    release=$work/release
    # Configured as where dpkg-dev is not installed yet: an empty dpkg-buildflags stands first on the path.
    mkdir -p "$work/no-dpkg-dev"
    printf '#!/bin/sh\n' >"$work/no-dpkg-dev/dpkg-buildflags"
    chmod +x "$work/no-dpkg-dev/dpkg-buildflags"
    PATH=$work/no-dpkg-dev:$PATH cmake -S "$source_dir" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF >"$work/build.log" &&
        cmake --build "$release" >>"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
    (cd "$release" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
    deb=$(ls "$work"/"$name"_*.deb)
    # The maintainer's address is the packager's to set (MOSTKRAN_MAINTAINER); all else must pass.
    check "lintian --pedantic: no error and no warning but the maintainer's address" \
        says_only "^\$|^running with root privileges|^[IPX]: |^[EW]: $name: (bogus-mail-host|mail-address)" \
        lintian --pedantic "$deb"
    check "package is named $name" test "$(dpkg-deb -f "$deb" Package)" = $name
    check "dependencies computed from the binary name Qt Widgets" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'libqt6widgets6 (>='"
    check "dependencies name the C library" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'libc6 (>='"
    check "depends on Qt's Russian texts, which it loads at run time" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'qt6-translations-l10n'"
    check "recommends qt6-wayland" test "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland
    check "section is education" test "$(dpkg-deb -f "$deb" Section)" = education
    contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    for file in "${installed_files[@]}"; do check "package holds /usr/$file" grep -qx "./usr/$file" <<<"$contents"; done
    dpkg-deb -x "$deb" "$work/unpacked"
    binary=$work/unpacked/usr/bin/$name
    check "binary binds now (-z now)" sh -c "readelf -d '$binary' | grep -q BIND_NOW"
    check "binary is position independent" sh -c "readelf -d '$binary' | grep -q 'Flags:.*PIE'"
    check "binary has relro" sh -c "readelf -l '$binary' | grep -q GNU_RELRO"
    check "binary has the stack protector" sh -c "nm -D '$binary' | grep -q __stack_chk_fail"
    check "binary calls fortified functions" sh -c "nm -D '$binary' | grep -v __stack_chk_fail | grep -q '_chk\\(@\\|$\\)'"
    check "binary has no RUNPATH" sh -c "! readelf -d '$binary' | grep -qE 'RPATH|RUNPATH'"
    check "changelog is a Debian changelog" sh -c "zcat '$work/unpacked/usr/share/doc/$name/changelog.gz' | head -n1 | grep -q '^$name (1.0.0) '"
    ;;
esac
finish
