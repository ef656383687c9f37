#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of anchored controls in the form viewer on a private Xvfb: the options dialog
# is resized (by xdotool, or by i3 tiling it) and its Cancel button, anchored to the bottom
# right corner, is looked for at its new place in the window's pixels; shrunk back, the dialog
# draws as it first did.
#   anchors_e2e.sh MANAGER TAVENDOR_FORM_BINARY DIALOG_FORM_FILE
# MANAGER: openbox, twm, i3 or none.
set -uo pipefail

manager=${1:?window manager}
bin=${2:?program}
gallery=${3:?dialog form file}
E2E_NAME="e2e.anchors-$manager"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$gallery"
start_x "$manager"

mkdir -p "$E2E_DIR/run"
(cd "$E2E_DIR/run" && exec "$bin" "$gallery") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
E2E_APP=$!
find_window "Opties"

size() { local g; g=$(geometry_of "$WIN"); echo "${g%% *}"; }
# The window's picture with the pixels of the Cancel button's corner region, as a checksum.
corner_sum() { timeout 5 import -window "$WIN" -crop "84x34+$(($1 - 84))+$(($2 - 34))" +repage -depth 8 rgb:- 2>/dev/null | md5sum; }

# The Cancel button stands 8 pixels from the client's right edge and 37 from its bottom (the
# status bar is below it); the client area starts under the menu bar, whose height is the window's
# height less the 346 of the client area the file gives. Its bottom right pixel is the button's
# dark outer edge, and one more pixel right and down is the dialog's face.
edge_of() { # WIDTHxHEIGHT -> "X Y" of the Cancel button's bottom right pixel
    local w=${1%x*} h=${1#*x}
    echo "$((w - 8 - 1)) $((h - 37 - 1))"
}
first=$(size)
w0=${first%x*} h0=${first#*x}
if [ "$manager" = i3 ]; then
    # Tiled: the window already has the screen's width, far beyond the 392 pixels designed.
    [ "$w0" -gt 500 ] || fail "i3 did not stretch the dialog ($first)"
else
    [ "$w0" = 392 ] || fail "the dialog is $first, not 392 wide"
fi
read -r x0 y0 <<<"$(edge_of "$first")"
edge=$(pixel "$x0" "$y0")
face=$(pixel $((x0 + 1)) $((y0 + 1)))
[ -n "$edge" ] && [ "$edge" != "$face" ] || fail "no button edge at ($x0, $y0) of $first: '$edge' on '$face'"
log "the Cancel button's corner is at ($x0, $y0) of $first"
before=$(corner_sum "$((x0 + 2))" "$((y0 + 2))")

if [ "$manager" != i3 ]; then
    xdotool windowsize "$WIN" $((w0 + 200)) $((h0 + 120))
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$(size)" != "$((w0 + 200))x$((h0 + 120))" ]; do
        [ $SECONDS -ge $deadline ] && fail "the window did not take the new size (it is $(size))"
        sleep 0.05
    done
    read -r x1 y1 <<<"$(edge_of "$(size)")"
    expect_pixel "$x1" "$y1" "$edge" "the Cancel button followed the corner to ($x1, $y1)"
    expect_pixel $((x1 + 1)) $((y1 + 1)) "$face" "with the face beyond it"
    [ "$(pixel "$x0" "$y0")" != "$edge" ] || [ "$(pixel $((x0 + 1)) $((y0 + 1)))" != "$face" ] ||
        fail "the old corner is still drawn at ($x0, $y0)"
    log "ok: the old corner is gone"
    # Back to the designed size: the same pixels as at the start, nothing left over from rounding.
    xdotool windowsize "$WIN" "$w0" "$h0"
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$(corner_sum "$((x0 + 2))" "$((y0 + 2))")" != "$before" ]; do
        [ $SECONDS -ge $deadline ] && fail "shrunk back, the corner does not draw as it did"
        sleep 0.1
    done
    log "ok: shrunk back, the corner draws as before"
fi

xdotool key alt+F4
expect_exit 0
