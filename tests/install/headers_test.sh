#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed headers as a program of one's own meets them: installs the build into a folder of
# its own and compiles every header found under include/tavendor with that folder alone on the
# include path, once on its own and once after <X11/Xlib.h>, whose macros (Bool, None, Status,
# Success, True, False, Always, Above, KeyPress, ...) must not break ours. Warnings are errors.
# (platform/vcl/screen.h only alone: its Screen is Xlib's type's name.)
# Also fails when a header that only the libraries' own sources share has been installed.
#   headers_test.sh BUILD_DIR CXX_COMPILER [LAUNCHER]
set -euo pipefail
build=$1 cxx=$2 launcher=${3:-}
prefix="$build/install-headers"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
include="$prefix/include/tavendor"
headers=$(cd "$include" && find . -name '*.h' -printf '%P\n' | sort)
[ -n "$headers" ] || { echo "no headers installed under $include" >&2; exit 1; }
for internal in platform/win/gdi_internal.h platform/gfx/libraries.h platform/gfx/dib.h \
                platform/gfx/font_raster_cache.h components/GlyphList.h \
                platform/vcl/glyphlist.h; do
    if [ -e "$include/$internal" ]; then echo "installed, though internal: $internal" >&2; exit 1; fi
done

# One translation unit per header and way, compiled as a program of one's own would (through the
# compiler cache where one is named, so an unchanged header costs nothing the next time).
tus="$prefix/tu"
mkdir -p "$tus"
for header in $headers; do
    name=${header//\//_}
    printf '#include "%s"\n' "$header" >"$tus/${name%.h}.alone.cpp"
    # The classic global Screen and Xlib's type of that name cannot meet; its header says so.
    [ "$header" = platform/vcl/screen.h ] && continue
    printf '#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n#include "%s"\n' "$header" >"$tus/${name%.h}.xlib.cpp"
done
compile() {
    $launcher "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -I"$include" -c "$1" -o "${1%.cpp}.o" 2>&1 ||
        echo "FAILED: $(basename "$1")"
}
export -f compile
export cxx include launcher
log="$prefix.log"
find "$tus" -name '*.cpp' | sort | xargs -P 2 -I{} bash -c 'compile {}' >"$log"
if grep -q '^FAILED' "$log"; then
    grep '^FAILED' "$log" >&2
    echo "--- first errors:" >&2
    grep -m 20 'error' "$log" >&2 || true
    exit 1
fi
echo "$(printf '%s\n' $headers | wc -l) installed headers compile alone and after <X11/Xlib.h>"
