# shellcheck shell=bash disable=SC2034,SC2311 # kit_packages is tools/windows'; common.sh sets inherit_errexit
# Sourced by tools/windows: the Windows toolkit, Qt for 64-bit Windows built with MinGW-w64 (tools/qt-kit.sh).
# The tests' oracle is the host's own MPFR: they read what it computed.
# shellcheck source=qt-kit.sh
source tools/qt-kit.sh

# Only what the program and its tests need: Core, Gui, Widgets, Test; the windows and offscreen platforms;
# the Windows styles; Qt's own zlib, libpng, PCRE2, HarfBuzz and FreeType. Debian's tarball lacks wintab.h
# (no tablet events); the windows platform of 6.4 does not build without OpenGL (left on, loaded
# dynamically); DirectWrite 3 does not link with this MinGW. Direct2D stays: Qt's font database draws with
# DirectWrite only where it is configured; Direct2D 1.1 goes, which only Qt's Direct2D platform needs, a
# second windows platform that nothing here loads.
kit_qt_options=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_opengl=ON -DFEATURE_opengl_dynamic=ON -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_direct2d1_1=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_png=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_testlib=ON
    "${qt_kit_unused_features[@]}"
)

kit_packages=("${qt_kit_packages[@]}" g++-mingw-w64-x86-64-posix mingw-w64-tools)

# Qt 6.8's Windows 11 style includes the graphics view, its effects and the command-link button whatever is
# configured: with that Qt they stay. Read once Qt's development package is installed.
with_style_needs() { # command...: run with kit_qt_options as this machine's Qt needs them
    local kit_qt_options=("${kit_qt_options[@]}") qt_version
    qt_version=$(source_version qt6-base-dev)
    if dpkg --compare-versions "$qt_version" ge 6.8; then
        kit_qt_options+=(-DFEATURE_graphicsview=ON -DFEATURE_graphicseffect=ON -DFEATURE_commandlinkbutton=ON)
    fi
    "$@"
}

kit_dir() { with_style_needs qt_kit_dir mingw-w64 "$(x86_64-w64-mingw32-g++-posix -dumpversion)"; }

build_kit() { # destination
    with_style_needs build_qt_kit Windows "$1" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
}
