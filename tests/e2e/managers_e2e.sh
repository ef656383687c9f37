#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the lookup program under each kind of window manager users run: none at
# all, twm (no EWMH, focus follows the pointer), i3 (tiling) and openbox. What a user meets is
# read back from the server: the input focus, pixels, window properties, the exit code.
#   managers_e2e.sh MANAGER CASE TAVENDOR_BINARY DATA_FILE
# MANAGER: none, twm, i3, openbox.
# CASE: focus-through-hint, escape-closes-menu, menu-after-reenter, stretched, modal-about.
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
data=${4:?data file}
E2E_NAME="e2e.$manager.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"
start_x "$manager"

INFO_X=148 INFO_Y=254
ABOUT_SIZE=257x190
# The lookup window's width as its form gives it; a tiling manager makes the window larger.
LAYOUT_WIDTH=270

# The window with the X input focus, or "none" (xdotool fails on None and PointerRoot).
focus() { xdotool getwindowfocus 2>/dev/null || echo none; }
focus_is() { [ "$(focus)" = "$1" ]; }
expect_focus() {
    local got
    got=$(focus)
    [ "$got" = "$1" ] || fail "$2: the focus is on $got, not on $(printf 0x%x "$1")"
    log "ok: $2"
}

# Starts the program and waits for its window; a tiling manager gives it a size of its own.
# The buttons sit on a panel along the bottom: BOTTOM_Y turns their rows into this window's.
start_lookup() {
    start_app "$bin" "$data"
    if [ "$manager" = i3 ]; then find_window Tavendor; else find_window Tavendor $FORM_SIZE; fi
    MAIN=$WIN
}
bottom_y() { local g size; g=$(geometry_of "$MAIN"); size=${g%% *}; echo $((${size#*x} - (271 - $1))); }
close_lookup() {
    click "$MAIN" $SLUITEN_X "$(bottom_y $SLUITEN_Y)"
    expect_exit 0
}

# Types into the input box (focused already: no click) and checks what the output box shows.
type_and_expect() {
    xdotool type --delay 20 -- "$1"
    click "$MAIN" $OUT_X $OUT_Y
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "$2" "typing '$1' shows $2"
}

case_focus_through_hint() {
    start_lookup
    # A click gives the focus; the pointer then rests on the box until its hint comes and goes.
    click "$MAIN" $IN_X $IN_Y
    wait_for "the click to focus the window" focus_is "$MAIN"
    xdotool key ctrl+a BackSpace
    wait_for "the input box's hint" one_popup
    expect_focus "$MAIN" "the focus stays in the window while the hint shows"
    wait_for "the hint to go" no_popup
    expect_focus "$MAIN" "the focus stays in the window after the hint went"
    type_and_expect utr 3511
    close_lookup
    # The program leaves the focus where the keyboard still reaches a window.
    [ "$(focus)" != none ] || [ "$manager" != none ] ||
        fail "the focus is None after the program ended: the next program gets no keys"
    log "ok: the focus outlives the program usefully"
}

open_menu() {
    xdotool mousemove --window "$MAIN" $IN_X $IN_Y click 3
    wait_for "the context menu" one_popup
    MENU=${POPUP%% *}
}

case_escape_closes_menu() {
    start_lookup
    click "$MAIN" $IN_X $IN_Y
    wait_for "the click to focus the window" focus_is "$MAIN"
    open_menu
    expect_focus "$MAIN" "the menu leaves the focus in the window"
    xdotool key Escape
    wait_for "Escape to close the menu" no_popup
    log "ok: Escape closed the menu"
    # The next click acts at once: the menu is not still waiting to be dismissed.
    open_menu
    xdotool key Escape
    wait_for "Escape to close the menu again" no_popup
    close_lookup
}

case_menu_after_reenter() {
    start_lookup
    click "$MAIN" $IN_X $IN_Y
    wait_for "the click to focus the window" focus_is "$MAIN"
    # Out of the window and back (under twm the focus follows), then a right click.
    xdotool mousemove 1000 700
    sleep 0.3
    xdotool mousemove --window "$MAIN" $IN_X $IN_Y
    wait_for "the focus back in the window" focus_is "$MAIN"
    open_menu
    expect_focus "$MAIN" "the menu leaves the focus in the window"
    xdotool key Escape
    wait_for "Escape to close the menu" no_popup
    xdotool key ctrl+a BackSpace
    type_and_expect utr 3511
    close_lookup
}

# Every pixel beyond the form's own width has the form's colour.
case_stretched() {
    start_lookup
    local g size w h y colour screen
    # Where no manager (none) or a manager that obeys requests over hints sizes it, the request
    # is the stretch; i3 has tiled it already, openbox keeps to the hints.
    [ "$manager" = i3 ] || xdotool windowsize "$MAIN" 700 440
    sleep 0.5
    wait_for "the window to be drawn" list_has_text
    g=$(geometry_of "$MAIN")
    size=${g%% *} w=${size%x*} h=${size#*x}
    log "the window is $size"
    if [ "$manager" = i3 ] || [ "$manager" = none ]; then
        [ "$w" -gt $LAYOUT_WIDTH ] || fail "the window was not stretched: $size"
    fi
    # The form's colour, left of the input box; what shows of the window on the screen is read.
    colour=$(snap_pixel "$MAIN" 1 1)
    read -r _ _ y _ <<<"$g"
    screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    h=$((h < ${screen#*x} - y ? h : ${screen#*x} - y))
    if [ "$w" -gt $LAYOUT_WIDTH ]; then
        wait_for "the area beyond the layout to be painted" beyond_is "$((w - LAYOUT_WIDTH))x$h+$LAYOUT_WIDTH+0" "$colour"
        log "ok: the $((w - LAYOUT_WIDTH))x$h pixels beyond the layout have the form's colour $colour"
    else
        log "the manager kept the window within its limits: nothing lies beyond the layout"
    fi
    close_lookup
}

list_has_text() { local n; n=$(colours_in "$MAIN" 196x100+4+54); [ "${n:-0}" -gt 1 ]; }
snap_pixel() {
    timeout 5 import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[hex:p{0,0}]' info: 2>/dev/null
}
# The area $1 of the main window holds only the colour $2.
beyond_is() {
    [ "$(timeout 5 import -window "$MAIN" -crop "$1" +repage -depth 8 -format '%k %[hex:p{0,0}]' info: 2>/dev/null)" = "1 $2" ]
}

about_window() { xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^About Tavendor$' 2>/dev/null | head -1; }
about_closed() { [ -z "$(about_window)" ]; }

case_modal_about() {
    start_lookup
    # The pointer rests on the Info button until its hint shows; the click that opens the About
    # box hides it, and no hint comes back over the modal form.
    xdotool mousemove --window "$MAIN" $INFO_X "$(bottom_y $INFO_Y)"
    wait_for "the Info button's hint" one_popup
    xdotool click 1
    E2E_NO_ACTIVATE=1 find_window "About Tavendor" $ABOUT_SIZE
    local about=$WIN state hints icon i
    expect_centred "$about"
    for i in $(seq 30); do
        no_popup || fail "a hint shows over the About box: $(popup_windows)"
        sleep 0.1
    done
    log "ok: no hint over the About box for 3 s"
    state=$(xprop -id "$about" _NET_WM_STATE 2>/dev/null)
    case "$state" in *_NET_WM_STATE_MODAL*) log "ok: the About box is modal ($state)" ;;
        *) fail "the About box is not modal to the window manager: $state" ;; esac
    hints=$(xprop -id "$about" WM_NORMAL_HINTS 2>/dev/null)
    case "$hints" in *"user specified location"*) fail "the About box claims a user-set position: $hints" ;; esac
    log "ok: no user-set position in its size hints"
    icon=$(xprop -id "$about" -notype _NET_WM_ICON 2>/dev/null | head -c 200)
    case "$icon" in *"Icon (32 x 32)"*) log "ok: the About box carries the 32x32 program icon" ;;
        *) fail "the About box has no icon: ${icon:0:80}" ;; esac
    # Enter closes it, and the keyboard is back in the lookup window.
    wait_for "the About box to take the keyboard" focus_is "$about"
    xdotool key Return
    wait_for "Enter to close the About box" about_closed
    wait_for "the focus back in the lookup window" focus_is "$MAIN"
    click "$MAIN" $IN_X $IN_Y
    xdotool key ctrl+a BackSpace
    type_and_expect utr 3511
    close_lookup
}

case $case_name in
focus-through-hint) case_focus_through_hint ;;
escape-closes-menu) case_escape_closes_menu ;;
menu-after-reenter) case_menu_after_reenter ;;
stretched) case_stretched ;;
modal-about) case_modal_about ;;
*) fail "unknown case $case_name" ;;
esac
log "PASS"
