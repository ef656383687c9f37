#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library as a product: installs the build into a folder of its own, configures and builds
# examples/hello against that install tree alone, runs its form test, reads its version block as
# a version label on its form shows it, and runs it until its first frame is shown on SDL's
# display-less video driver. Copies of it with mistakes in Hello.dfm fail the build, or the form
# test and the program, with the mistake's one line.
#   hello_test.sh BUILD_DIR SOURCE_DIR CXX_COMPILER [LAUNCHER [FIRST_FRAME_EXIT_LIBRARY]]
# The program runs only where the benchmarks' first-frame library is built: it ends the program
# at its first frame, as the program carries no such hook.
set -euo pipefail
build=$1 source=$2 cxx=$3 launcher=${4:-} first_frame=${5:-}
prefix="$build/install-test"
hello="$build/hello-build"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in lib/libtavendor_components.a include/tavendor/components/Register.h \
         include/tavendor/platform/vcl/forms.h lib/cmake/Tavendor/TavendorConfig.cmake; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
# Only the install tree: the source and build folders are not on any search path.
cmake -G Ninja -S "$source/examples/hello" -B "$hello" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >"$hello.log" 2>&1 ||
    { cat "$hello.log" >&2; exit 1; }
cmake --build "$hello" >>"$hello.log" 2>&1 || { cat "$hello.log" >&2; exit 1; }
if grep -qE -- "-(I|isystem) ?($source|$build)[ \"]" "$hello/compile_commands.json"; then
    echo "hello was compiled with the source or build folder on its include path" >&2; exit 1
fi
# Its form test (tavendor_add_form_test) creates the form once.
(cd "$hello" && ctest --output-on-failure >>"$hello.log" 2>&1) || { cat "$hello.log" >&2; exit 1; }

# Mistakes in Hello.dfm, in a copy: what the build can check fails the build with the line ...
broken="$build/hello-broken"
configure_broken() {
    rm -rf "$broken" "$broken-build" && mkdir -p "$broken"
    cp "$source/examples/hello/CMakeLists.txt" "$source/examples/hello/hello.cpp" "$source/examples/hello/Hello.dfm" "$broken/"
    sed -i "$1" "$broken/Hello.dfm"
    cmake -G Ninja -S "$broken" -B "$broken-build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
          ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >"$broken.log" 2>&1 || { cat "$broken.log" >&2; exit 1; }
}
configure_broken 's/^    AnimationType = atFade$/    AnimationType = atSpin/'
want="Hello.dfm:13: AnimationType = atSpin: not a TAnimationType (atNone, atFlash, atFly, atFade)"
if cmake --build "$broken-build" >>"$broken.log" 2>&1; then
    echo "a form with AnimationType = atSpin was built" >&2; exit 1
fi
grep -qxF "$want" "$broken.log" || { cat "$broken.log" >&2; echo "the build did not say: $want" >&2; exit 1; }
# ... and a handler name, which only the program knows, fails the form test and ends the program
# with the line and exit code 1.
configure_broken 's/^    AnimationType = atFade$/&\n    OnClick = GoClik/'
cmake --build "$broken-build" >>"$broken.log" 2>&1 || { cat "$broken.log" >&2; exit 1; }
want="Hello.dfm:14: OnClick = GoClik: TForm has no handler GoClik"
if (cd "$broken-build" && ctest --output-on-failure >>"$broken.log" 2>&1); then
    echo "the form test passed a form with OnClick = GoClik" >&2; exit 1
fi
grep -qxF "$want" "$broken.log" || { cat "$broken.log" >&2; echo "the form test did not say: $want" >&2; exit 1; }
set +e
said=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$broken-build/hello" 2>&1 >/dev/null)
rc=$?
set -e
[ $rc -eq 1 ] || { echo "hello with OnClick = GoClik ended with $rc, not 1: $said" >&2; exit 1; }
[ "$said" = "$want" ] || { echo "hello with OnClick = GoClik said '$said', not '$want'" >&2; exit 1; }
rm -rf "$broken" "$broken-build" "$broken.log"
# Its version block, made by tavendor_add_version_info, as a version label on a form reads it.
label="$build/version-label-build"
cmake -G Ninja -S "$source/tests/install/version_label" -B "$label" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >"$label.log" 2>&1 &&
    cmake --build "$label" >>"$label.log" 2>&1 || { cat "$label.log" >&2; exit 1; }
shown=$("$label/version_label" "$hello/hello")
expected=$'Version 1.0.0.0\nVersion 1.0.0.0'
[ "$shown" = "$expected" ] || { echo "hello's version label shows '$shown', not 'Version 1.0.0.0'" >&2; exit 1; }
if [ -z "$first_frame" ]; then
    echo "hello built against $prefix (not run: no first-frame library in this build)"
    exit 0
fi
[ -f "$first_frame" ] || { echo "the first-frame library $first_frame is not built" >&2; exit 1; }
# A home of its own, which must stay empty: a program that names no cache folder gets none.
home="$build/hello-home"
rm -rf "$home" && mkdir -p "$home"
HOME="$home" XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_HOME="$home/.config" \
    SDL_VIDEODRIVER=dummy LD_PRELOAD="$first_frame" timeout 20 "$hello/hello"
wrote=$(find "$home" -mindepth 1)
rm -rf "$home"
[ -z "$wrote" ] || { echo "hello wrote into its home:" >&2; echo "$wrote" >&2; exit 1; }
echo "hello built against $prefix and showed its window"
