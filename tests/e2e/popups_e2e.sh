#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the small windows that float over the lookup window: hints and the edit
# boxes' context menu, read back from the X server (window attributes, pixels, clipboard).
#   popups_e2e.sh CASE TAVENDOR_BINARY DATA_FILE
# CASE: hint, context-menu.
set -uo pipefail

case_name=${1:?case}
bin=${2:?program}
data=${3:?data file}
E2E_NAME="e2e.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"
start_x

IN_X=100 IN_Y=19
OUT_X=228 OUT_Y=20

# The program's mapped override-redirect windows (hints, menus): "ID WIDTHxHEIGHT X Y" a line.
popup_windows() {
    local id g
    for id in $(xwininfo -root -children 2>/dev/null | awk '/\("tavendor" "tavendor"\)/ {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        g=$(geometry_of "$id")
        [ "${g##* }" = viewable ] && echo "$id ${g% *}"
    done
}

# Leaves the one popup window in POPUP ("ID WIDTHxHEIGHT X Y"); false unless there is exactly one.
one_popup() {
    local all
    all=$(popup_windows)
    [ -n "$all" ] && [ "$(wc -l <<<"$all")" -eq 1 ] || return 1
    POPUP=$all
}
no_popup() { [ -z "$(popup_windows)" ]; }

# One picture of a window (a hint lives 2.5 s: read it once, then look at the picture).
snap() { timeout 5 import -window "$1" -depth 8 "$2" 2>/dev/null; }
# The colour of a picture's pixel as RRGGBB.
pixel_at() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info: 2>/dev/null; }

pointer() { xdotool getmouselocation --shell | awk -F= '/^[XY]=/ {printf "%s ", $2}'; }

# Rests the pointer on client (X, Y) of the lookup window and checks the hint that appears:
# beside the pointer, a one-pixel black frame around the info background, and text inside.
# Leaves "ID WIDTHxHEIGHT X Y" of the hint in POPUP.
expect_hint_at() {
    local x=$1 y=$2 what=$3 px py id size hx hy w h c n pic="$E2E_DIR/hint.png"
    xdotool mousemove --window "$WIN" "$x" "$y"
    read -r px py <<<"$(pointer)"
    wait_for "the hint of $what" one_popup
    read -r id size hx hy <<<"$POPUP"
    w=${size%x*} h=${size#*x}
    snap "$id" "$pic" || fail "cannot read the pixels of the hint of $what"
    [ "$hx" = "$px" ] && [ "$hy" = $((py + 20)) ] ||
        fail "hint of $what at $hx,$hy, the pointer at $px,$py: expected it 20 pixels below the pointer"
    for c in "0 0" "$((w - 1)) 0" "0 $((h - 1))" "$((w - 1)) $((h - 1))" "$((w / 2)) 0" "0 $((h / 2))"; do
        # shellcheck disable=SC2086
        [ "$(pixel_at "$pic" $c)" = 000000 ] || fail "hint of $what: frame pixel ($c) is $(pixel_at "$pic" $c), not black"
    done
    for c in "1 1" "$((w - 2)) $((h - 2))" "2 $((h / 2))"; do
        # shellcheck disable=SC2086
        [ "$(pixel_at "$pic" $c)" = FFFFE1 ] || fail "hint of $what: pixel ($c) is $(pixel_at "$pic" $c), not the info background"
    done
    n=$(convert "$pic" -crop "$((w - 8))x$((h - 4))+4+2" +repage -format %k info: 2>/dev/null)
    [ "${n:-0}" -gt 2 ] || fail "hint of $what: no text in it (colours: '${n:-}')"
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

case "$case_name" in
hint) case_hint ;;
*) fail "unknown case $case_name" ;;
esac
