#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the speed buttons of the standard buttons' page, in the form viewer on a
# private Xvfb: a group of three latches by mouse clicks (one down at a time), a group of one
# with AllowAllUp goes up and down again, and a flat button raises its edge under the pointer;
# each read back from the window's pixels.
#   buttons_e2e.sh TAVENDOR_FORM_BINARY PAGE_FILE [WINDOW_MANAGER]
set -uo pipefail

bin=${1:?program}
page=${2:?form file}
manager=${3:-openbox}
E2E_NAME="e2e.buttons.$manager"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$page"
page=$gallery
start_x "$manager"

size=$(awk '/^  ClientWidth = / {w=$3} /^  ClientHeight = / {h=$3} END {print w "x" h}' "$page")
mkdir -p "$E2E_DIR/run"
(cd "$E2E_DIR/run" && exec "$bin" "$page") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
E2E_APP=$!
find_window "Standard buttons" "$size"


# A raised speed button's top-left pixel is the highlight; a sunken (latched) one's the shadow.
UP=FFFFFF DOWN=808080
# The alignment group (GroupIndex 4) at y 196: SpeedLeft x 97, SpeedCenter 120 (down), SpeedRight 143.
xdotool mousemove --window "$WIN" 5 5
expect_pixel 120 196 $DOWN "the middle of the group starts latched"
expect_pixel 97 196 $UP "the left one starts up"
expect_pixel 143 196 $UP "the right one starts up"
click "$WIN" 154 207
expect_pixel 143 196 $DOWN "a click latches the right one"
expect_pixel 120 196 $UP "... and the middle one comes up"
expect_pixel 97 196 $UP "... the left one stays up"
click "$WIN" 108 207
expect_pixel 97 196 $DOWN "a click latches the left one"
expect_pixel 143 196 $UP "... and the right one comes up"
click "$WIN" 108 207
expect_pixel 97 196 $DOWN "a second click leaves the latched one down (no AllowAllUp)"

# SpeedBold (x 20, GroupIndex 1, AllowAllUp, down): a click lets it up, the next one latches it.
expect_pixel 20 196 $DOWN "the bold button starts latched"
click "$WIN" 31 207
expect_pixel 20 196 $UP "with AllowAllUp a click lets it up"
click "$WIN" 31 207
expect_pixel 20 196 $DOWN "and the next click latches it again"

# FlatOpen (panel at 20, 232; button at 2, 3): no edge away from the pointer, raised under it.
xdotool mousemove --window "$WIN" 5 5
expect_pixel 22 235 C0C0C0 "a flat button away from the pointer shows no edge"
xdotool mousemove --window "$WIN" 33 246
expect_pixel 22 235 FFFFFF "under the pointer it shows a raised edge"
xdotool mousemove --window "$WIN" 5 5
expect_pixel 22 235 C0C0C0 "and loses it when the pointer leaves"
timeout 5 import -window "$WIN" "$E2E_DIR/buttons.png" 2>/dev/null || true

xdotool key --window "$WIN" alt+F4
expect_exit 0
