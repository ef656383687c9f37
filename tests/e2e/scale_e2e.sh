#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the desktop's scale: the X resource Xft.dpi, set on the display before the
# program starts as a desktop (or `xrdb -merge`) sets it, decides the size the lookup window and
# its About box are laid out at.
#   scale_e2e.sh MANAGER CASE TAVENDOR_BINARY DATA_FILE VIEWER_BINARY
# MANAGER: none, twm, i3, openbox (i3 tiles windows: not for the size cases).
# CASE: double, one-and-a-half, unusable, pixels, viewer.
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
data=${4:?data file}
viewer=${5:?viewer}
E2E_NAME="e2e.scale.$manager.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"
[ -x "$viewer" ] || fail "no viewer at $viewer"
viewer=$(realpath "$viewer")
# A desktop at 200% has a screen of twice the pixels too: the forms keep their places on the screen.
E2E_SCREEN=2048x1536 start_x "$manager"

# Client layouts at 96 pixels per inch (the form files' own pixels).
INFO_X=148 INFO_Y=254
ABOUT_W=257 ABOUT_H=190
OK_X=128 OK_Y=172                  # the About box's OK button
NAME_W=45 NAME_H=13 NAME_X=106 NAME_Y=24  # its "Tavendor" label

# The display's resources hold exactly "Xft.dpi: $1" ("" for none), as xrdb leaves them; xprop
# sets the property the same way where xrdb is not installed.
set_xft_dpi() {
    if [ -z "$1" ]; then
        xprop -root -remove RESOURCE_MANAGER
    elif command -v xrdb >/dev/null 2>&1; then
        printf 'Xft.dpi:\t%s\n' "$1" | xrdb -nocpp -merge - || fail "xrdb cannot set Xft.dpi"
    else
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")"
    fi
    log "Xft.dpi is '$1'"
}

# A length at $1 pixels per inch: MulDiv(N, PPI, 96), halves away from zero.
at() { echo $(((2 * $1 * $2 + 96) / 192)); }
size_at() { echo "$(at 270 "$1")x$(at 271 "$1")"; }

about_window() { xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^About Tavendor$' 2>/dev/null | head -1; }
about_closed() { [ -z "$(about_window)" ]; }

# Types into the input box and copies what the output box shows: the lookup works at this scale
# (the clicks land on the scaled boxes).
expect_lookup() {
    local ppi=$1
    click "$MAIN" "$(at $IN_X "$ppi")" "$(at $IN_Y "$ppi")"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 -- utr
    click "$MAIN" "$(at $OUT_X "$ppi")" "$(at $OUT_Y "$ppi")"
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard 3511 "typing 'utr' at $ppi pixels per inch shows 3511"
}

close_lookup() {
    click "$MAIN" "$(at $SLUITEN_X "$1")" "$(at $SLUITEN_Y "$1")"
    expect_exit 0
}

# The lookup program at Xft.dpi $1: its window, a lookup, the About box at the same scale
# (its label painted where the scaled layout has it, its OK button where a click finds it).
check_scale() {
    local ppi=$1 n
    set_xft_dpi "$ppi"
    start_app "$bin" "$data"
    find_window Tavendor "$(size_at "$ppi")"
    MAIN=$WIN
    log "ok: the lookup window's client area is $(size_at "$ppi") at $ppi pixels per inch"
    expect_lookup "$ppi"
    click "$MAIN" "$(at $INFO_X "$ppi")" "$(at $INFO_Y "$ppi")"
    E2E_NO_ACTIVATE=1 find_window "About Tavendor" "$(at $ABOUT_W "$ppi")x$(at $ABOUT_H "$ppi")"
    local about=$WIN
    expect_centred "$about"
    local area
    area="$(at $NAME_W "$ppi")x$(at $NAME_H "$ppi")+$(at $NAME_X "$ppi")+$(at $NAME_Y "$ppi")"
    label_painted() { n=$(colours_in "$about" "$area"); [ "${n:-0}" -gt 2 ]; }
    wait_for "the About box's name label to be painted at its scaled place" label_painted
    log "ok: the About box's name is painted where its scaled layout has it ($n colours)"
    click "$about" "$(at $OK_X "$ppi")" "$(at $OK_Y "$ppi")"
    wait_for "a click on the scaled OK button to close the About box" about_closed
    log "ok: OK at its scaled place closed the About box"
    find_window Tavendor "$(size_at "$ppi")"
    close_lookup "$ppi"
}

case_double() { check_scale 192; }
case_one_and_a_half() { check_scale 144; }

# Values the platform does not take start at 96 pixels per inch, as without the resource.
case_unusable() {
    local value
    for value in garbage 0 -5 10000 ""; do
        set_xft_dpi "$value"
        start_app "$bin" "$data"
        find_window Tavendor $FORM_SIZE
        MAIN=$WIN
        log "ok: Xft.dpi '$value' gives the 96-DPI window ($FORM_SIZE)"
        close_lookup 96
    done
}

# The client area as a PPM ("P6" with a one-line header) in $2, once the list shows rows.
snapshot() {
    local area=$1 out=$2 n
    list_painted() { n=$(colours_in "$MAIN" "$(at 196 "$PPI")x$(at 100 "$PPI")+$(at 4 "$PPI")+$(at 54 "$PPI")"); [ "${n:-0}" -gt 1 ]; }
    wait_for "the list to be painted" list_painted
    # The pointer stays out of the window: no hint, no hover look.
    xdotool mousemove 1000 700
    sleep 0.5
    timeout 5 import -window "$MAIN" -crop "$area" +repage -depth 8 "ppm:$out" || fail "cannot read the window"
}

# At 192 pixels per inch the window is drawn afresh, not enlarged: text has edges that fall
# between the doubled pixels, while frames and fills lie where the doubled 96-DPI window has them.
case_pixels() {
    local ppi
    for ppi in 96 192; do
        PPI=$ppi
        set_xft_dpi "$ppi"
        start_app "$bin" "$data"
        find_window Tavendor "$(size_at "$ppi")"
        MAIN=$WIN
        snapshot "$(size_at "$ppi")+0+0" "$E2E_DIR/at$ppi.ppm"
        close_lookup "$ppi"
    done
    python3 - "$E2E_DIR/at96.ppm" "$E2E_DIR/at192.ppm" <<'EOF' || fail "the 192-DPI window does not match the 96-DPI one"
import sys

def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    assert fields[0] == b'P6' and fields[3] == b'255', fields
    w, h = int(fields[1]), int(fields[2])
    px = data[pos + 1:]
    return w, h, lambda x, y: px[3 * (y * w + x):3 * (y * w + x) + 3]

w1, h1, p1 = read_ppm(sys.argv[1])
w2, h2, p2 = read_ppm(sys.argv[2])
assert (w1, h1) == (270, 271) and (w2, h2) == (540, 542), ((w1, h1), (w2, h2))
failed = False

# 1. Not an enlarged picture: 2x2 blocks of more than one colour (edges of text drawn at the
# larger size). An enlarged picture has none.
mixed = sum(1 for y in range(0, 542, 2) for x in range(0, 540, 2)
            if len({p2(x, y), p2(x + 1, y), p2(x, y + 1), p2(x + 1, y + 1)}) > 1)
print(f"2x2 blocks of more than one colour: {mixed}")
if mixed < 200:
    print("FAIL: the window looks like the 96-DPI picture enlarged"); failed = True

# 2. Frames and fills where the doubled picture has them: the sunken edges of both edit boxes
# and of the list (top and left, away from the corners), and the panels' fill beside them.
def row(y, x0, x1):
    return [(y, x) for x in range(x0, x1)]
def col(x, y0, y1):
    return [(y, x) for y in range(y0, y1)]
lines = {
    'the input box top edge': [p for y in (8, 9) for p in row(y, 8, 185)],
    'the input box left edge': [p for x in (4, 5) for p in col(x, 12, 26)],
    'the output box top edge': [p for y in (8, 9) for p in row(y, 196, 261)],
    'the output box left edge': [p for x in (192, 193) for p in col(x, 12, 28)],
    'the list top edge': [p for y in (33, 34) for p in row(y, 4, 266)],
    'the list left edge': [p for x in (0, 1) for p in col(x, 37, 234)],
    'the top panel fill above the boxes': [p for y in range(0, 8) for p in row(y, 0, 270)],
    'the bottom panel fill left of the buttons': [p for y in range(238, 271) for p in row(y, 0, 108)],
}
for name, points in lines.items():
    bad = [(2 * x + dx, 2 * y + dy, x, y) for (y, x) in points for dx in (0, 1) for dy in (0, 1)
           if p2(2 * x + dx, 2 * y + dy) != p1(x, y)]
    if bad:
        x2, y2, x, y = bad[0]
        print(f"FAIL: {name}: {len(bad)} of {4 * len(points)} pixels differ from the doubled picture, "
              f"first ({x2},{y2}): {p2(x2, y2).hex()}, where the 96-DPI ({x},{y}) is {p1(x, y).hex()}")
        failed = True
    else:
        print(f"ok: {name} lies where the doubled picture has it")
sys.exit(1 if failed else 0)
EOF
    log "ok: drawn afresh at 192 pixels per inch, frames where the doubled window has them"
}

# The viewer: --dpi gives the scale whatever the desktop says; a picture without it is at 96.
case_viewer() {
    local form="$E2E_DIR/small.dfm" g
    printf '%s\n' 'object F: TForm' "  Caption = 'Scaled'" '  ClientWidth = 200' '  ClientHeight = 101' \
        '  object B: TButton' '    Left = 8' '    Top = 8' '    Width = 75' '    Height = 25' "    Caption = 'OK'" \
        '  end' 'end' >"$form"
    set_xft_dpi 192
    mkdir -p "$E2E_DIR/run"
    png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }
    "$viewer" --png "$E2E_DIR/plain.png" "$form" || fail "--png failed"
    [ "$(png_size "$E2E_DIR/plain.png")" = 200x101 ] || fail "--png without --dpi is $(png_size "$E2E_DIR/plain.png"), not 200x101"
    "$viewer" --png "$E2E_DIR/dpi144.png" --dpi 144 "$form" || fail "--png --dpi 144 failed"
    [ "$(png_size "$E2E_DIR/dpi144.png")" = 300x152 ] || fail "--dpi 144 gives $(png_size "$E2E_DIR/dpi144.png"), not 300x152"
    log "ok: --png is at 96 pixels per inch whatever the desktop says, --dpi 144 makes it 300x152"
    # A live window: the desktop's scale, or the one asked for.
    for g in "|400x202" "--dpi 120|250x126"; do
        # shellcheck disable=SC2086
        (cd "$E2E_DIR/run" && exec "$viewer" ${g%|*} "$form") >"$E2E_DIR/app.log" 2>&1 &
        E2E_APP=$!
        find_window Scaled "${g#*|}"
        log "ok: '${g%|*}' shows the window at ${g#*|}"
        kill "$E2E_APP"
        wait "$E2E_APP" 2>/dev/null
        E2E_APP=""
    done
}

case $case_name in
double) case_double ;;
one-and-a-half) case_one_and_a_half ;;
unusable) case_unusable ;;
pixels) case_pixels ;;
viewer) case_viewer ;;
*) fail "unknown case $case_name" ;;
esac
log "PASS"
