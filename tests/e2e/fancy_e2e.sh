#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the fancy buttons of the gallery, in the form viewer on a private Xvfb:
# hover, press, drag out, release outside, a click in a latching group, and a button that
# shows its action's image and caption, each read back from the window's pixels.
#   fancy_e2e.sh TAVENDOR_FORM_BINARY GALLERY_FILE
set -uo pipefail

bin=${1:?program}
gallery=${2:?gallery form file}
E2E_NAME="e2e.fancy-buttons"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$gallery"
start_x

size=$(awk '/^  ClientWidth = / {w=$3} /^  ClientHeight = / {h=$3} END {print w "x" h}' "$gallery")
mkdir -p "$E2E_DIR/run"
(cd "$E2E_DIR/run" && exec "$bin" "$gallery") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
E2E_APP=$!
find_window "Tavendor controls" "$size"

# FancyCheck (five pictures) at (120, 290): at (6, 11) of it the hot picture is 00C800, the
# pressed one 009600 (drawn one pixel down-right), the resting one 649664.
cx=126 cy=301
xdotool mousemove --window "$WIN" 5 5
expect_pixel $cx $cy 649664 "resting look away from the button"
xdotool mousemove --window "$WIN" $((cx - 2)) $((cy - 2))
expect_pixel $cx $cy 00C800 "hot look under the pointer"
xdotool mousedown 1
expect_pixel $cx $cy 009600 "pressed look while the button is held"
xdotool mousemove --window "$WIN" $((cx + 60)) $((cy + 30))
expect_pixel $cx $cy 00C800 "hot look after dragging out with the button held"
xdotool mouseup 1
expect_pixel $cx $cy 649664 "resting look after the release outside"

# The latching group: AlignLatched1 (168, 290) starts down, its ground a checkerboard whose
# top-left pixel is the highlight; a click on AlignLatched2 (192, 290) moves the latch.
expect_pixel 168 290 FFFFFF "the first group member is latched"
expect_pixel 192 290 C0C0C0 "the second group member is not"
click "$WIN" 200 298
expect_pixel 192 290 FFFFFF "the clicked member is latched"
expect_pixel 168 290 C0C0C0 "the first member came up"

# The action buttons have neither glyph nor caption in the form file: both come from their
# actions. SaveButton (432, 318) shows the image list's disk icon, drawn two pixels in, and
# its caption right of it, where the face alone has no dark pixel.
dark_pixels() {
    timeout 5 import -window "$WIN" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        awk -F'[(),]' 'NR > 1 && $3 < 96 && $4 < 96 && $5 < 96 {n++} END {print n + 0}'
}
expect_pixel 442 327 2850DC "the action button shows its action's image"
expect_pixel 447 334 FFFFFF "... with the white label of the disk"
caption_shown() { dark=$(dark_pixels 462 322 50 18); [ "${dark:-0}" -ge 20 ]; }
wait_for "the action button's caption (dark pixels where it belongs)" caption_shown
log "ok: the action button shows its action's caption ($dark dark pixels)"
timeout 5 import -window "$WIN" "$E2E_DIR/fancy.png" 2>/dev/null || true

xdotool key --window "$WIN" alt+F4
expect_exit 0
