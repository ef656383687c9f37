#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the scroll bar and track bar on the ranges page, in the form viewer on a
# private Xvfb: a track bar's thumb dragged along its channel, a scroll bar's arrow clicked and its
# thumb dragged far beside it (springing back) and back, each read back from the window's pixels.
#   ranges_e2e.sh MANAGER TAVENDOR_FORM_BINARY RANGES_FORM_FILE
# MANAGER: openbox, twm or none.
set -uo pipefail

manager=${1:?window manager}
bin=${2:?program}
gallery=${3:?ranges form file}
E2E_NAME="e2e.ranges-$manager"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$gallery"
start_x "$manager"

mkdir -p "$E2E_DIR/run"
(cd "$E2E_DIR/run" && exec "$bin" "$gallery") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
E2E_APP=$!
find_window "Schuifbalken"


# TrackBar1 at (200, 24), 150 x 45, 0..10 at 3: the thumb's travel starts 8 in and takes 123
# pixels for the range, so value V has the thumb's top-left (highlight) at (208 + 12.3 V, 32).
expect_pixel 245 32 FFFFFF "the track bar's thumb stands at 3"
expect_pixel 306 32 C0C0C0 "nothing at 8 yet"
# Grab it in its middle and drag it five values on (62 pixels), in steps as a hand moves.
xdotool mousemove --window "$WIN" 250 40 mousedown 1
for x in 260 280 300 312; do xdotool mousemove --window "$WIN" "$x" 40; sleep 0.05; done
xdotool mouseup 1
expect_pixel 306 32 FFFFFF "the dragged thumb stands at 8"
expect_pixel 245 32 C0C0C0 "and left 3"

# ScrollBar1 at (8, 24), 121 x 17, 0..100 at 30: a 17-pixel thumb over 70 pixels of travel,
# its right (dark) edge at 8 + 17 + 21 + 16 = 62. Five clicks on the right arrow make it 35,
# the edge at 66; the focus the first click gives the bar draws inside the thumb only.
expect_pixel 62 32 404040 "the scroll bar's thumb ends at 30"
[ "$(pixel 66 32)" != 404040 ] || fail "the thumb's edge already at 35"
for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$WIN" 121 32 click 1
    sleep 0.15   # apart: never a double click, never the held arrow's repeat
done
expect_pixel 66 32 404040 "five arrow clicks moved the thumb by five"
[ "$(pixel 62 32)" != 404040 ] || fail "the thumb's old edge is still drawn"
log "ok: the old edge is gone"

# Drag that thumb 14 pixels on (to 56, its edge at 80), then far below the bar (more than eight
# thicknesses): it springs back to 35; back beside the bar it follows again and stays at 56.
xdotool mousemove --window "$WIN" 58 32 mousedown 1
for x in 62 66 72; do xdotool mousemove --window "$WIN" "$x" 32; sleep 0.05; done
expect_pixel 80 32 404040 "the dragged thumb follows the pointer"
for y in 80 140 200; do xdotool mousemove --window "$WIN" 72 "$y"; sleep 0.05; done
expect_pixel 66 32 404040 "far beside the bar the thumb springs back"
[ "$(pixel 80 32)" != 404040 ] || fail "the dragged thumb is still drawn where the pointer took it"
for y in 120 60 32; do xdotool mousemove --window "$WIN" 72 "$y"; sleep 0.05; done
expect_pixel 80 32 404040 "back beside the bar it follows again"
xdotool mouseup 1
sleep 0.2
expect_pixel 80 32 404040 "released there, the bar keeps that position"

xdotool key alt+F4
expect_exit 0
