#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the page control on the pages gallery, in the form viewer on a private Xvfb:
# a click on a tab and Ctrl+Tab switch pages, seen in the window's pixels.
#   pages_e2e.sh MANAGER CASE TAVENDOR_FORM_BINARY GALLERY_FILE
# MANAGER: openbox, twm or none. CASE: click, ctrl-tab.
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
gallery=${4:?gallery form file}
E2E_NAME="e2e.pages.$manager.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$gallery"
start_x "$manager"

# The gallery's first page control stands at (8, 8) with its tabs in the top 20 pixels; its
# sheets start 4 pixels in and 24 down. Page 2 holds a white list box at (8, 8) of 273 x 141
# of the sheet, where pages 1 and 3 show the button face: (250, 120) of the window tells them
# apart. The second tab ("Lijst") spans at least x 70 to 100.
TITLE="Tabbladen en statusbalk" SIZE=640x440
PROBE_X=250 PROBE_Y=120
TAB2_X=85 TAB_Y=19
EDIT_X=120 EDIT_Y=50          # the Postcode box on page 1
ROW0_X=200 ROW0_Y=47          # right of the text on the list box's first line (page 2)

pixel() { timeout 5 import -window "$WIN" -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:p{0,0}]' info: 2>/dev/null; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { local p; p=$(pixel "$1" "$2") && [ -n "$p" ] && [ "$p" != "$3" ]; }

start_viewer() {
    mkdir -p "$E2E_DIR/run"
    (cd "$E2E_DIR/run" && exec "$bin" "$gallery") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
    E2E_APP=$!
}

# Page 1 shows, read from the screen, before anything is pressed.
start_on_page_one() {
    start_viewer
    find_window "$TITLE" "$SIZE"
    painted() { local n; n=$(colours_in "$WIN" "$SIZE+0+0"); [ "${n:-0}" -gt 4 ]; }
    wait_for "the gallery to be painted" painted
    FACE=$(pixel "$PROBE_X" "$PROBE_Y")
    [ -n "$FACE" ] && [ "$FACE" != FFFFFF ] || fail "page 1 should show the face at the probe, not '$FACE'"
    log "ok: page 1 shows ($FACE at the probe)"
}

case_click() {
    start_on_page_one
    click "$WIN" "$TAB2_X" "$TAB_Y"
    wait_for "page 2's list box after a click on its tab" pixel_is "$PROBE_X" "$PROBE_Y" FFFFFF
    log "ok: a click on the second tab shows page 2"
    # The first tab takes it back.
    click "$WIN" 30 "$TAB_Y"
    wait_for "page 1 after a click on the first tab" pixel_is "$PROBE_X" "$PROBE_Y" "$FACE"
    log "ok: a click on the first tab shows page 1 again"
}

case_ctrl_tab() {
    start_on_page_one
    # Into the Postcode box first: Ctrl+Tab works from inside a page.
    click "$WIN" "$EDIT_X" "$EDIT_Y"
    xdotool key --window "$WIN" ctrl+Tab
    wait_for "page 2 after Ctrl+Tab" pixel_is "$PROBE_X" "$PROBE_Y" FFFFFF
    log "ok: Ctrl+Tab shows page 2"
    # The focus went into the new page: Down selects the list box's first line.
    pixel_is "$ROW0_X" "$ROW0_Y" FFFFFF || fail "the list's first line is selected before any key"
    xdotool key --window "$WIN" Down
    wait_for "the list's first line to be selected" pixel_is_not "$ROW0_X" "$ROW0_Y" FFFFFF
    log "ok: the focus is in page 2's list box"
    xdotool key --window "$WIN" ctrl+shift+Tab
    wait_for "page 1 after Ctrl+Shift+Tab" pixel_is "$PROBE_X" "$PROBE_Y" "$FACE"
    log "ok: Ctrl+Shift+Tab shows page 1 again"
}

case "$case_name" in
    click) case_click ;;
    ctrl-tab) case_ctrl_tab ;;
    *) fail "unknown case $case_name" ;;
esac
xdotool key --window "$WIN" alt+F4
expect_exit 0
