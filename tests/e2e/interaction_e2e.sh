#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of what the platform adds to every window, on the lookup window: hints, the
# edit boxes' context menu and undo, read back from the X server (window attributes, pixels,
# clipboard).
#   interaction_e2e.sh CASE TAVENDOR_BINARY DATA_FILE
# CASE: hint, context-menu, undo, type-ahead, column-resize, thumb-spring-back, activating-click.
set -uo pipefail

case_name=${1:?case}
bin=${2:?program}
data=${3:?data file}
E2E_NAME="e2e.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"
start_x

# The list: a 2-pixel border, a 17-pixel header, 16-pixel rows, its scroll bar's thumb at the top
# of the track at first; the divider after "Gemeente" (160 wide).
row_y() { echo $((35 + 17 + 16 * $1 + 8)); }
HEADER_Y=43 DIVIDER_X=162 BAR_X=260 THUMB_Y=55

# The first name in file order that begins with $1 (any case), and its code, tab-separated.
first_match() {
    tr -d '\r' < "$data" | awk -F'\t' -v p="$1" 'index(tolower($1), tolower(p)) == 1 { print $1 "\t" $2; exit }'
}

# One picture of a window (a hint lives 2.5 s: read it once, then look at the picture).
snap() { timeout 5 import -window "$1" -depth 8 "$2" 2>/dev/null; }
# The colour of a picture's pixel as RRGGBB.
pixel_at() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info: 2>/dev/null; }

# Checks the picture $1 (W x H) of a hint: a one-pixel black frame around the info background,
# and text inside. Leaves what is wrong in WHY.
hint_picture_ok() {
    local pic=$1 w=$2 h=$3 c n
    WHY=""
    for c in "0 0" "$((w - 1)) 0" "0 $((h - 1))" "$((w - 1)) $((h - 1))" "$((w / 2)) 0" "0 $((h / 2))"; do
        # shellcheck disable=SC2086
        [ "$(pixel_at "$pic" $c)" = 000000 ] || { WHY="frame pixel ($c) is $(pixel_at "$pic" $c), not black"; return 1; }
    done
    for c in "1 1" "$((w - 2)) $((h - 2))" "2 $((h / 2))"; do
        # shellcheck disable=SC2086
        [ "$(pixel_at "$pic" $c)" = FFFFE1 ] || { WHY="pixel ($c) is $(pixel_at "$pic" $c), not the info background"; return 1; }
    done
    n=$(convert "$pic" -crop "$((w - 8))x$((h - 4))+4+2" +repage -format %k info: 2>/dev/null)
    [ "${n:-0}" -gt 2 ] || { WHY="no text in it (colours: '${n:-}')"; return 1; }
}

# Rests the pointer on client (X, Y) of the lookup window and checks the hint that appears:
# beside the pointer, a one-pixel black frame around the info background, and text inside.
# The window is mapped before its pixels arrive: the picture is taken again until it is right.
# Leaves "ID WIDTHxHEIGHT X Y" of the hint in POPUP.
expect_hint_at() {
    local x=$1 y=$2 what=$3 px py id size hx hy w h pic="$E2E_DIR/hint.png"
    xdotool mousemove --window "$WIN" "$x" "$y"
    read -r px py <<<"$(pointer)"
    wait_for "the hint of $what" one_popup
    read -r id size hx hy <<<"$POPUP"
    w=${size%x*} h=${size#*x}
    [ "$hx" = "$px" ] && [ "$hy" = $((py + 20)) ] ||
        fail "hint of $what at $hx,$hy, the pointer at $px,$py: expected it 20 pixels below the pointer"
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until snap "$id" "$pic" && hint_picture_ok "$pic" "$w" "$h"; do
        [ $SECONDS -ge $deadline ] && fail "hint of $what: ${WHY:-cannot read its pixels}"
        sleep 0.05
    done
    log "ok: hint of $what: ${size} at $hx,$hy, framed, text on the info background"
}

case_hint() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    no_popup || fail "a popup window before the pointer rests anywhere"
    expect_hint_at $IN_X $IN_Y "the input box"
    local first=$POPUP
    # Straight on to another control: its own hint, beside the pointer where it is now.
    expect_hint_at $SLUITEN_X $SLUITEN_Y '"Sluiten"'
    [ "${POPUP#* }" != "${first#* }" ] || fail "the hint of \"Sluiten\" looks like the input box's: $POPUP"
    expect_hint_at $OUT_X $OUT_Y "the output box"
    # A press hides the hint.
    xdotool click 1
    wait_for "the hint to go on a click" no_popup
    log "ok: a click hides the hint"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# Replaces the clipboard's text, so that a later copy is seen to happen.
set_clipboard() { printf '%s' "$1" | timeout 2 xclip -i -selection clipboard; }

# Copies all of the input box into the clipboard (after setting it to "-").
copy_in() {
    set_clipboard -
    click "$WIN" $IN_X $IN_Y
    xdotool key ctrl+a ctrl+c
}

# Opens the context menu of a box with a right click at client (X, Y); checks that it is one
# override-redirect window of the popup-menu type with its corner at the pointer.
open_menu_at() {
    local x=$1 y=$2 px py id size mx my type
    xdotool mousemove --window "$WIN" "$x" "$y" click 3
    read -r px py <<<"$(pointer)"
    wait_for "the context menu" one_popup
    read -r id size mx my <<<"$POPUP"
    [ "$mx" = "$px" ] && [ "$my" = "$py" ] || fail "menu at $mx,$my, the pointer at $px,$py"
    type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)
    case "$type" in *_NET_WM_WINDOW_TYPE_POPUP_MENU*) ;; *) fail "menu window type: $type" ;; esac
    MENU=$id
}

# The menu's pixels: a raised frame (light grey, then white) around the menu colour.
menu_drawn() {
    local pic="$E2E_DIR/menu.png"
    snap "$MENU" "$pic" && [ "$(pixel_at "$pic" 0 0)" = C0C0C0 ] && [ "$(pixel_at "$pic" 1 1)" = FFFFFF ] &&
        [ "$(pixel_at "$pic" 5 5)" = C0C0C0 ]
}
menu_md5() { snap "$MENU" "$E2E_DIR/menu.png" && md5sum <"$E2E_DIR/menu.png"; }
menu_changed_from() { local now; now=$(menu_md5) && [ "$now" != "$1" ] && one_popup; }

case_context_menu() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    click "$WIN" $IN_X $IN_Y
    xdotool key ctrl+a
    xdotool type --delay 20 utr
    # Select All, then Copy, chosen by their accelerators.
    open_menu_at $IN_X $IN_Y
    wait_for "the menu to be drawn in the classic menu look" menu_drawn
    log "ok: the menu is drawn (raised frame, menu colour)"
    xdotool key a
    wait_for "the menu to close on its accelerator" no_popup
    set_clipboard -
    open_menu_at $IN_X $IN_Y
    xdotool key k
    expect_clipboard utr "Kopiëren copies the selection Alles selecteren made"
    # Paste replaces the selection with the clipboard; Undo takes it back.
    set_clipboard Vaassen
    open_menu_at $IN_X $IN_Y
    xdotool key Down Down Down Down Return  # Undo, Cut, Copy, Paste: the fourth is Plakken
    wait_for "the menu to close on Enter" no_popup
    copy_in
    expect_clipboard Vaassen "Plakken pasted"
    open_menu_at $IN_X $IN_Y
    xdotool key o
    copy_in
    expect_clipboard utr "Ongedaan maken took the paste back"
    # The Menu key and Shift+F10 open it too; Escape and a click outside close it.
    xdotool key Menu
    wait_for "the menu on the Menu key" one_popup
    xdotool key Escape
    wait_for "Escape to close the menu" no_popup
    xdotool key shift+F10
    wait_for "the menu on Shift+F10" one_popup
    click "$WIN" 100 150
    wait_for "a click outside to close the menu" no_popup
    log "ok: Menu key, Shift+F10, Escape and a click outside"
    # The read-only box (its text all selected on entry): Knippen is disabled, so its letter
    # leaves the menu open; Kopiëren works.
    set_clipboard -
    open_menu_at $OUT_X $OUT_Y
    wait_for "the read-only box's menu to be drawn" menu_drawn
    local before
    before=$(menu_md5) || fail "cannot read the menu's pixels"
    # Down moves the highlight of an open menu: once it shows, 'n' (which came first) was taken
    # and left the menu open.
    xdotool key n Down
    wait_for "the menu to stay open after 'n' and take Down" menu_changed_from "$before"
    xdotool key k
    expect_clipboard 3511 "the read-only box copies the code of Utrecht"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# Ctrl+Z undoes the last change, a second Ctrl+Z redoes it.
case_undo() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    click "$WIN" $IN_X $IN_Y
    xdotool type --delay 20 Vaassen
    click "$WIN" 180 $IN_Y  # the caret moves: what follows is a change of its own
    xdotool type --delay 20 utr
    copy_in
    expect_clipboard Vaassenutr "typed"
    xdotool key End ctrl+z
    copy_in
    expect_clipboard Vaassen "Ctrl+Z undid the last typing"
    xdotool key End ctrl+z
    copy_in
    expect_clipboard Vaassenutr "a second Ctrl+Z redid it"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# The client y of the highlighted row of the list (the focused list's selection colour).
selected_row_y() {
    local pic="$E2E_DIR/list.png" i y
    snap "$WIN" "$pic" || return 1
    for i in $(seq 0 10); do
        y=$(row_y "$i")
        [ "$(pixel_at "$pic" 4 "$y")" = 000080 ] && { echo "$y"; return 0; }
    done
    return 1
}

# Waits until the program has taken all the input sent so far: the pointer leaves the window,
# then rests on "Sluiten", whose hint shows only once that move (which came after everything
# else) has been handled.
input_taken() {
    xdotool mousemove 1000 740
    wait_for "the pointer to leave the window" no_popup
    xdotool mousemove --window "$WIN" $SLUITEN_X $SLUITEN_Y
    wait_for "the hint of \"Sluiten\" after the input" one_popup
}

# Clicks the highlighted row (the program copies it into the boxes) and checks its name.
expect_selected() {
    local want=$1 what=$2 y=""
    input_taken
    highlighted_row() { y=$(selected_row_y); }
    wait_for "$what: a highlighted row" highlighted_row
    click "$WIN" 60 "$y"
    copy_in
    expect_clipboard "$want" "$what"
}

case_type_ahead() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    local zw a
    zw=$(first_match zw) a=$(first_match a)
    [ -n "$zw" ] && [ -n "$a" ] || fail "the data file has no names beginning with 'zw' and 'a'"
    click "$WIN" 60 "$(row_y 0)"  # the list has the focus
    xdotool type --delay 30 zw
    expect_selected "${zw%%	*}" "typing 'zw' selects the first name that begins with it"
    click "$WIN" 60 "$(row_y 5)"  # the list again has the focus
    xdotool type --delay 30 zw
    input_taken
    # The pause under test: more than the second of quiet after which typing starts a new
    # search, counted from when the program took the 'w'.
    sleep 1.3
    xdotool type a
    expect_selected "${a%%	*}" "after a pause 'a' starts a new search"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

case_column_resize() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    # Drag the divider after "Gemeente" 40 pixels to the left.
    xdotool mousemove --window "$WIN" $DIVIDER_X $HEADER_Y mousedown 1
    xdotool mousemove --window "$WIN" $((DIVIDER_X - 20)) $HEADER_Y
    xdotool mousemove --window "$WIN" $((DIVIDER_X - 40)) $HEADER_Y mouseup 1
    # x 150 is now in the code column: its header sorts by code, lowest first.
    local lowest
    lowest=$(tr -d '\r' < "$data" | awk -F'\t' '{print $2}' | sort | head -n 1)
    click "$WIN" 150 $HEADER_Y
    click "$WIN" 30 "$(row_y 0)"
    set_clipboard -
    click "$WIN" $OUT_X $OUT_Y
    xdotool key ctrl+a ctrl+c
    expect_clipboard "$lowest" "after the resize the header at x 150 is the code column's (sorted by code)"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# The scroll bar's track from the thumb's place at the top downwards, as a checksum.
BAR_STRIP=9x150+$((BAR_X - 4))+$((THUMB_Y - 4))
bar_md5() { timeout 5 import -window "$WIN" -crop $BAR_STRIP +repage -depth 8 rgb:- 2>/dev/null | md5sum; }
bar_drawn() { local n; n=$(colours_in "$WIN" $BAR_STRIP); [ "${n:-0}" -gt 1 ]; }
bar_is() { [ "$(bar_md5)" = "$1" ]; }
bar_is_not() { [ "$(bar_md5)" != "$1" ]; }

case_thumb_spring_back() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    local first top
    first=$(tr -d '\r' < "$data" | head -n 1 | iconv -f CP1252 -t UTF-8)
    wait_for "the scroll bar to be drawn" bar_drawn
    top=$(bar_md5)
    # Drag the thumb down (the list scrolls), then far to the left of the bar (the thumb springs
    # back to where the drag began), and let go there.
    xdotool mousemove --window "$WIN" $BAR_X $THUMB_Y mousedown 1
    xdotool mousemove --window "$WIN" $BAR_X $((THUMB_Y + 60))
    wait_for "the thumb to follow the drag" bar_is_not "$top"
    xdotool mousemove --window "$WIN" $((BAR_X - 200)) $((THUMB_Y + 60))
    wait_for "the thumb to spring back with the pointer far beside the bar" bar_is "$top"
    xdotool mouseup 1
    click "$WIN" 60 "$(row_y 0)"
    copy_in
    expect_clipboard "${first%%	*}" "the thumb dragged far beside the bar sprang back to the top"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# The click that activates an inactive window acts on the control under it: the input box gets
# the focus and the typing (at start the list has the focus).
case_activating_click() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    xdotool mousemove 1000 740 click 1  # the desktop: the window manager takes the activation away
    wait_for "the window to be inactive" not_active
    clear_clipboard
    click "$WIN" $IN_X $IN_Y
    xdotool key ctrl+a
    xdotool type --delay 20 zw
    xdotool key ctrl+a ctrl+c
    expect_clipboard zw "typing after the activating click went into the clicked box"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}
not_active() { [ "$(xdotool getactivewindow 2>/dev/null)" != "$WIN" ]; }

# Alt with a letter is a command: nothing is typed, with or without a control it names.
case_alt_letter() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    click "$WIN" $IN_X $IN_Y
    xdotool type --delay 20 utr
    xdotool key alt+x alt+o
    xdotool type --delay 20 e
    copy_in
    expect_clipboard utre "Alt+X and Alt+O typed nothing"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

case "$case_name" in
type-ahead) case_type_ahead ;;
column-resize) case_column_resize ;;
thumb-spring-back) case_thumb_spring_back ;;
hint) case_hint ;;
context-menu) case_context_menu ;;
undo) case_undo ;;
activating-click) case_activating_click ;;
alt-letter) case_alt_letter ;;
*) fail "unknown case $case_name" ;;
esac
