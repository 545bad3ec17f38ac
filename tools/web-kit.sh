# shellcheck shell=bash disable=SC2034,SC2311 # kit_packages is tools/web's; common.sh sets inherit_errexit
# Sourced by tools/web: the browser's toolkit, Qt for WebAssembly built with Debian's emscripten
# (tools/qt-kit.sh).
# shellcheck source=qt-kit.sh
source tools/qt-kit.sh

# Static, as Qt builds for a browser: Core, Gui, Widgets, Test and the wasm platform. No threads, so that
# the page needs no cross-origin isolation from the server that serves it. Exceptions caught (6.4 reads it
# from QT_FEATURE_exceptions; 6.8 adds nothing against the program's own -fexceptions): the conversion's
# errors are exceptions, shown in a box. Asyncify, on which a modal box's exec() waits.
kit_qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF -DFEATURE_thread=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_testlib=ON -DQT_FEATURE_exceptions=ON -DQT_QMAKE_DEVICE_OPTIONS=QT_EMSCRIPTEN_ASYNCIFY=1
    "${qt_kit_unused_features[@]}"
)

kit_packages=("${qt_kit_packages[@]}" emscripten)

kit_dir() { qt_kit_dir wasm "$(dpkg-query -W -f='${Version}' emscripten)"; }

# Qt's configure, and its CMake functions for a program, find emscripten and read its version in the layout
# of an emsdk (EMSDK): a folder of links to Debian's emscripten serves, kept in the kit.
build_kit() { # destination
    local emsdk=$1.emsdk tool
    rm -rf "$emsdk"
    mkdir -p "$emsdk/upstream/emscripten"
    ln -s /usr/share/emscripten/* "$emsdk/upstream/emscripten/"
    for tool in emcc em++ emar emranlib; do
        ln -sf "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
    done
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
    # Not in an if or beside ||: bash would ignore set -e inside it and keep a failed build as a good one.
    # A failure ends the tool here; the next run clears the folder of links.
    EMSDK=$emsdk build_qt_kit "browser's" "$1"
    mv "$emsdk" "$1/emsdk"
}
