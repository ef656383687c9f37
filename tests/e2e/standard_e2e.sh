#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The standard controls in a real window: the form viewer on the gallery's pages of standard
# controls, driven with xdotool and read back from the window's pixels and the clipboard.
#   standard_e2e.sh MANAGER CASE TAVENDOR_FORM_BINARY EXAMPLES_FOLDER
# CASE: check-space, radio-exclusive, combo-list, combo-edit, combo-simple.
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
examples=${4:?examples folder}
E2E_NAME="e2e.standard.$manager.$case_name"
E2E_CLASS=tavendor-form
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$examples/standard.dfm"
examples=$(realpath "$examples")
start_x "$manager"

# Starts the viewer on a form file and waits for its window, titled $2; the pointer rests in
# its corner, so that keys reach it under a manager whose focus follows the pointer, or none.
show_form() {
    mkdir -p "$E2E_DIR/run"
    (cd "$E2E_DIR/run" && exec "$bin" "$1") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
    E2E_APP=$!
    find_window "$2"
    xdotool mousemove --window "$WIN" 2 2
}

# Ends the viewer the way a user does and checks that it went cleanly.
close_viewer() {
    xdotool key alt+F4
    expect_exit 0
}

# A fingerprint of a client rectangle W x H + X + Y of the window.
picture_of() { timeout 5 import -window "$WIN" -crop "$1" +repage -format "%#" info: 2>/dev/null; }

# A mark (check or dot) is drawn inside a box when its inner square has more than one colour.
marked() { [ "$(colours_in "$WIN" "$1")" -gt 1 ]; }
unmarked() { [ "$(colours_in "$WIN" "$1")" -eq 1 ]; }

# Where the marks of the gallery's first controls are (client pixels at 96 DPI).
CHECK_PLAIN=7x7+23+37          # "Postcode zoeken", unchecked, the first tab stop
RADIO_NORTH=4x4+24+210         # "Noord", checked
RADIO_SOUTH=4x4+24+230         # "Zuid"

case_check_space() {
    show_form "$examples/standard.dfm" "Standard controls"
    wait_for "the first check box drawn unchecked" unmarked "$CHECK_PLAIN"
    xdotool key space
    wait_for "Space to check the focused check box" marked "$CHECK_PLAIN"
    log "ok: Space checks the check box"
    xdotool key space
    wait_for "Space to uncheck it again" unmarked "$CHECK_PLAIN"
    log "ok: Space unchecks it"
    # Held down, nothing changes yet: the toggle comes with the release.
    xdotool keydown space
    sleep 0.3
    unmarked "$CHECK_PLAIN" || fail "the check box changed before Space was released"
    xdotool keyup space
    wait_for "the release of Space to check it" marked "$CHECK_PLAIN"
    log "ok: the toggle comes with the release"
    close_viewer
}

case_radio_exclusive() {
    show_form "$examples/standard.dfm" "Standard controls"
    wait_for "Noord drawn checked" marked "$RADIO_NORTH"
    unmarked "$RADIO_SOUTH" || fail "Zuid is checked at the start"
    click "$WIN" 60 232
    both_moved() { unmarked "$RADIO_NORTH" && marked "$RADIO_SOUTH"; }
    wait_for "a click on Zuid to check it and uncheck Noord" both_moved
    log "ok: a click checks Zuid and unchecks Noord"
    # Focused now, the arrow keys move the check among the siblings.
    xdotool key Up
    back_north() { marked "$RADIO_NORTH" && unmarked "$RADIO_SOUTH"; }
    wait_for "Up to check Noord and uncheck Zuid" back_north
    log "ok: Up moves the check back to Noord"
    close_viewer
}

# The drop-down list of the one popup window: its items are its height less its frame, shared
# evenly (the lists page shows every item of both combo boxes without a scroll bar).
item_centre_y() {
    local items=$1 index=$2 h
    h=${POPUP#* }; h=${h%% *}; h=${h#*x}
    echo $(( 1 + (h - 2) * (2 * index + 1) / (2 * items) ))
}

# Clicks the popup window at its own coordinates.
click_popup() { xdotool mousemove --window "${POPUP%% *}" "$1" "$2" click 1; }

# Colour: a drop-down list combo box at 280,24 of 121 by 21 showing "Oranje" (item 1 of 5).
COLOUR_BOX=121x21+280+24
case_combo_list() {
    show_form "$examples/standard_lists.dfm" "Lijsten"
    local start by_mouse by_keys
    # Focus it the way a user does, opening and cancelling its list.
    click "$WIN" 330 34
    wait_for "the list to drop down on a click" one_popup
    xdotool key Escape
    wait_for "Escape to close the list" no_popup
    sleep 0.2
    start=$(picture_of "$COLOUR_BOX")

    xdotool key F4
    wait_for "F4 to drop the list down" one_popup
    xdotool key Down Down Return
    wait_for "Enter to close the list" no_popup
    wait_for "the box to change" eval '[ "$(picture_of "$COLOUR_BOX")" != "$start" ]'
    sleep 0.2
    by_keys=$(picture_of "$COLOUR_BOX")
    log "ok: chosen with F4, Down, Down, Enter"

    # Back to the start with the keys of a closed box, then the same item with the mouse.
    xdotool key Up Up
    wait_for "Up, Up on the closed box to go back" eval '[ "$(picture_of "$COLOUR_BOX")" = "$start" ]'
    click "$WIN" 392 34
    wait_for "a click on the button to drop the list down" one_popup
    # The pointer rests on the list first: a manager whose focus follows the pointer (twm)
    # takes the focus from the form then, and the list must stay.
    xdotool mousemove --window "${POPUP%% *}" 40 "$(item_centre_y 5 3)"
    sleep 0.6
    one_popup || fail "the list closed under the resting pointer"
    log "ok: the list stays open under the resting pointer"
    click_popup 40 "$(item_centre_y 5 3)"
    wait_for "a click on an item to close the list" no_popup
    wait_for "the box to show the item clicked" eval '[ "$(picture_of "$COLOUR_BOX")" = "$by_keys" ]'
    by_mouse=$(picture_of "$COLOUR_BOX")
    [ "$by_mouse" != "$start" ] || fail "the box looks as it did at the start"
    log "ok: the item clicked shows as the one chosen with the keys"

    # Pressed on the button, dragged into the list and released on a line: that line.
    xdotool key Home
    wait_for "Home on the closed box to go to the first colour" eval '[ "$(picture_of "$COLOUR_BOX")" != "$by_keys" ]'
    xdotool mousemove --window "$WIN" 392 34 mousedown 1
    wait_for "a press on the button to drop the list down" one_popup
    xdotool mousemove --window "${POPUP%% *}" 40 "$(item_centre_y 5 2)" sleep 0.2 \
        mousemove --window "${POPUP%% *}" 40 "$(item_centre_y 5 3)" sleep 0.2 mouseup 1
    wait_for "the release on a line to close the list" no_popup
    wait_for "the box to show the line released on" eval '[ "$(picture_of "$COLOUR_BOX")" = "$by_keys" ]'
    log "ok: press on the button, drag into the list, release on a line chooses it"

    # A click on the desktop, outside every window of the program, closes the list unchosen.
    click "$WIN" 392 34
    wait_for "a click on the button to drop the list down" one_popup
    xdotool mousemove 900 700 click 1
    wait_for "a click on the desktop to close the list" no_popup
    sleep 0.2
    [ "$(picture_of "$COLOUR_BOX")" = "$by_keys" ] || fail "the desktop click changed the box"
    log "ok: a click on the desktop closes the list and chooses nothing"
    # The desktop took the focus (a manager's doing): back into the form to close it.
    click "$WIN" 2 2
    close_viewer
}

# Plaats: a drop-down combo box at 280,72 with an edit part, "Amersfoort" of four places.
case_combo_edit() {
    show_form "$examples/standard_lists.dfm" "Lijsten"
    click "$WIN" 320 82
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Amersfoort" "the edit part holds the text of the file"

    local before
    before=$(picture_of 121x21+280+72)
    xdotool key alt+Down
    wait_for "Alt+Down to drop the list down" one_popup
    # The arrows in the open list choose as they move: the edit part shows each line at once.
    xdotool key Down Down
    wait_for "the edit part to follow the arrows in the open list" eval '[ "$(picture_of 121x21+280+72)" != "$before" ]'
    one_popup || fail "the list closed on the arrows"
    log "ok: the edit part follows the arrows while the list is open"
    xdotool key Return
    wait_for "Enter to close the list" no_popup
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Den Haag" "Down, Down, Enter in the list"

    xdotool key Down
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Zwolle" "Down on the closed box"

    click "$WIN" 392 82
    wait_for "a click on the button to drop the list down" one_popup
    # A user's click holds the button a while: the release must still reach the list.
    xdotool mousemove --window "${POPUP%% *}" 40 "$(item_centre_y 4 1)" mousedown 1 sleep 0.2 mouseup 1
    wait_for "a click on an item to close the list" no_popup
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Assen" "the item clicked"

    # Typed text stays the box's own, the list's choice does not overwrite it unasked.
    xdotool key ctrl+a
    xdotool type --delay 20 "Utrecht"
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Utrecht" "typed text"
    close_viewer
}

# Zoek: a csSimple combo box at 416,24 of 121 by 97, its list always shown below the edit part,
# "Delft" of eight towns. Typing selects in the list the first town that begins with the text,
# and Down goes on from there.
case_combo_simple() {
    show_form "$examples/standard_lists.dfm" "Lijsten"
    click "$WIN" 456 34
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Delft" "the edit part holds the text of the file"
    no_popup || fail "csSimple opened a popup window"

    xdotool key ctrl+a
    xdotool type --delay 20 "ei"
    xdotool key Down
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Gouda" "typing ei (Eindhoven) then Down"

    xdotool key Up Up
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Den Bosch" "Up, Up"
    no_popup || fail "the keys opened a popup window"
    log "ok: typing and the arrows choose in the list below the edit part"
    close_viewer
}

case "$case_name" in
    check-space) case_check_space ;;
    radio-exclusive) case_radio_exclusive ;;
    combo-list) case_combo_list ;;
    combo-edit) case_combo_edit ;;
    combo-simple) case_combo_simple ;;
    *) fail "unknown case $case_name" ;;
esac
