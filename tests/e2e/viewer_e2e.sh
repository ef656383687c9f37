#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the form viewer, the real binary on a private Xvfb.
#   viewer_e2e.sh CASE TAVENDOR_FORM_BINARY GALLERY_FILE
# CASE: gallery, errors.
set -uo pipefail

case_name=${1:?case}
bin=${2:?program}
gallery=${3:?gallery form file}
E2E_NAME="e2e.viewer-$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

[ -x "$bin" ] || fail "no program at $bin"
[ -f "$gallery" ] || fail "no gallery at $gallery"
bin=$(realpath "$bin")
gallery=$(realpath "$gallery")
need_tools

GALLERY_TITLE="Tavendor controls"

# Starts the viewer with the given arguments in the scratch folder; stderr goes to app.err.
start_viewer() {
    mkdir -p "$E2E_DIR/run"
    (cd "$E2E_DIR/run" && exec "$bin" "$@") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
    E2E_APP=$!
}

# The client size a form file asks for ("ClientWidth = W" and "ClientHeight = H" of its root).
client_size_of() {
    awk '/^  ClientWidth = / {w=$3} /^  ClientHeight = / {h=$3} END {print w "x" h}' "$1"
}

case_gallery() {
    start_viewer "$gallery"
    find_window "$GALLERY_TITLE" "$(client_size_of "$gallery")"
    local n
    n=$(colours_in "$WIN" "$(client_size_of "$gallery")+0+0")
    [ "${n:-0}" -gt 4 ] || fail "the gallery shows next to nothing (colours: '${n:-}')"
    log "ok: the gallery shows, $n colours"
    xdotool key alt+F4
    expect_exit 0
}

# Each bad file: exit code 1, its one line on stderr, no window at any time, and with --png
# no picture and no temporary file left behind.
case_errors() {
    local dir="$E2E_DIR/forms"
    mkdir -p "$dir"
    printf 'object F: TForm\n  Caption = %s\n  object A: TNoSuchControl\n  end\nend\n' "'$GALLERY_TITLE'" >"$dir/class.dfm"
    printf 'object F: TForm\n  Caption = %s\n  Colour = clRed\nend\n' "'$GALLERY_TITLE'" >"$dir/property.dfm"
    printf 'object F: TForm\n  Caption = %s\n  Left = True\nend\n' "'$GALLERY_TITLE'" >"$dir/value.dfm"
    printf 'object F: TForm\n  Caption = %s\n  object I: TImage\n    Picture.Data = {00112233}\n  end\nend\n' \
        "'$GALLERY_TITLE'" >"$dir/binary.dfm"
    printf 'object F: TForm\n  Caption = %s\n  Left = \n' "'$GALLERY_TITLE'" >"$dir/syntax.dfm"
    printf 'TPF0\x07TMyForm\x00' >"$dir/binaryform.dfm"
    local cases=(
        "missing.dfm|$dir/missing.dfm: cannot open: No such file or directory"
        "binaryform.dfm|$dir/binaryform.dfm:1: not a text form file"
        "syntax.dfm|$dir/syntax.dfm:4: unexpected end of text"
        "class.dfm|$dir/class.dfm:3: Class TNoSuchControl not found"
        "property.dfm|$dir/property.dfm:3: Property Colour does not exist"
        "value.dfm|$dir/value.dfm:3: Invalid property value"
        "binary.dfm|$dir/binary.dfm:4: Unknown picture format"
    )
    local c file want mode
    for c in "${cases[@]}"; do
        file=${c%%|*} want=${c#*|}
        for mode in window png; do
            rm -f "$dir/out.png"
            if [ $mode = png ]; then start_viewer --png "$dir/out.png" "$dir/$file"; else start_viewer "$dir/$file"; fi
            local deadline=$((SECONDS + E2E_TIMEOUT))
            while kill -0 "$E2E_APP" 2>/dev/null; do
                [ -z "$(xdotool search --pid "$E2E_APP" 2>/dev/null)" ] || fail "$file ($mode): a window was made"
                [ $SECONDS -ge $deadline ] && fail "$file ($mode): the viewer did not end"
                sleep 0.02
            done
            expect_exit 1
            [ "$(wc -l <"$E2E_DIR/app.err")" -eq 1 ] || fail "$file ($mode): not one line on stderr: $(cat "$E2E_DIR/app.err")"
            grep -qF "tavendor-form: $want" "$E2E_DIR/app.err" || fail "$file ($mode): stderr is '$(cat "$E2E_DIR/app.err")'"
            [ -z "$(ls "$dir" | grep 'out\.png')" ] || fail "$file ($mode): an output file was left: $(ls "$dir")"
            log "ok: $file ($mode): $(cat "$E2E_DIR/app.err")"
        done
    done
}

start_x
case "$case_name" in
gallery) case_gallery ;;
errors) case_errors ;;
*) fail "unknown case $case_name" ;;
esac
log "PASS"
