#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of a form's menu bar in the form viewer, the real binary on a private Xvfb:
# drop-downs opened with Alt and the arrows, with Alt+letter and with the mouse, read back from
# the server as override-redirect windows and pixels.
#   menubar_e2e.sh MANAGER CASE TAVENDOR_FORM_BINARY MENU_PAGE
# MANAGER: none, twm, openbox. CASE: alt-down, alt-letter, mouse, submenu, hover, accel-order, wrap.
# accel-order and wrap show a form of their own (written to the scratch folder), not MENU_PAGE.
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
page=${4:?form file with a main menu}
E2E_NAME="e2e.menubar.$manager.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$page"
start_x "$manager"

# The page: client 480 x 250 below a 20-pixel bar; "Bestand" is the bar's first item.
TITLE="Standard menu"
WINDOW_SIZE=480x270
BAR_X=20 BAR_Y=10 BAR_HEIGHT=20

snap() { timeout 5 import -window "$1" -depth 8 "$2" 2>/dev/null; }
pixel_at() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info: 2>/dev/null; }
# The colour of the bar at the first item's corner: the highlight while its drop-down is open.
bar_colour() { snap "$WIN" "$E2E_DIR/bar.png" && pixel_at "$E2E_DIR/bar.png" 2 2; }
bar_is() { [ "$(bar_colour)" = "$1" ]; }
# The viewer's mapped override-redirect windows, as popup_windows finds the lookup program's
# (X names a program's windows after its executable).
popup_windows() {
    local id g
    for id in $(xwininfo -root -children 2>/dev/null | awk '/\("tavendor-form" "tavendor-form"\)/ {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        g=$(geometry_of "$id")
        [ "${g##* }" = viewable ] && echo "$id ${g% *}"
    done
}
popups_are() { [ "$(popup_windows | wc -l)" -eq "$1" ]; }

start_viewer() {
    mkdir -p "$E2E_DIR/run"
    (cd "$E2E_DIR/run" && exec "$bin" "$gallery") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
    E2E_APP=$!
    # Without a manager nobody gives the window the focus: a click in it does.
    find_window "$TITLE" "$WINDOW_SIZE"
    [ "$manager" != none ] || click "$WIN" 400 200
    wait_for "the bar to be drawn in the menu colour" bar_is C0C0C0
}

# Checks that the one popup is the first item's drop-down: just below the bar, at its left.
expect_drop_down() {
    local what=$1 id size x y wx wy
    wait_for "$what: a drop-down" one_popup
    read -r id size x y <<<"$POPUP"
    read -r _ wx wy _ <<<"$(geometry_of "$WIN")"
    [ "$x" = "$wx" ] && [ "$y" = $((wy + BAR_HEIGHT)) ] ||
        fail "$what: the drop-down is at $x,$y, the window's client at $wx,$wy: expected it below the bar"
    wait_for "$what: the open item highlighted" bar_is 000080
    DROP=$id
    log "ok: $what opens the drop-down ($size) below the bar"
}

expect_closed() {
    wait_for "$1: no popup" no_popup
    wait_for "$1: the bar in the menu colour again" bar_is C0C0C0
    log "ok: $1"
}

case_alt-down() {
    start_viewer
    no_popup || fail "a popup before any key"
    xdotool key alt
    wait_for "Alt to select the bar" bar_is 000080
    no_popup || fail "Alt alone opened a drop-down"
    xdotool key Down
    expect_drop_down "Alt, then Down"
    xdotool key Escape
    wait_for "Escape to close the drop-down" no_popup
    bar_is 000080 || fail "the first Escape left the bar as well"
    xdotool key Escape
    expect_closed "a second Escape leaves the bar"
    xdotool key alt+F4
    expect_exit 0
}

case_alt-letter() {
    start_viewer
    xdotool key alt+b
    expect_drop_down "Alt+B"
    # Enter chooses "Nieuw", highlighted as the keyboard opened it: the menu closes.
    xdotool key Return
    expect_closed "Enter chose an item"
    xdotool key alt+b
    expect_drop_down "Alt+B again"
    xdotool key Escape Escape
    expect_closed "Escape closes"
    xdotool key alt+F4
    expect_exit 0
}

case_mouse() {
    start_viewer
    click "$WIN" $BAR_X $BAR_Y
    expect_drop_down "a click on Bestand"
    click "$WIN" $BAR_X $BAR_Y
    expect_closed "a second click closes it"
    click "$WIN" $BAR_X $BAR_Y
    expect_drop_down "a click on Bestand again"
    # "Nieuw", the first item: a three-pixel frame, then 17-pixel rows.
    click "$DROP" 30 11
    expect_closed "a click on Nieuw chose it"
    xdotool key alt+F4
    expect_exit 0
}

case_submenu() {
    start_viewer
    xdotool key alt+b
    expect_drop_down "Alt+B"
    # Nieuw, Openen, (Opslaan is disabled), Exporteren: Right opens its submenu beside it.
    xdotool key Down Down Right
    wait_for "the submenu beside the drop-down" popups_are 2
    log "ok: the submenu opens"
    xdotool key Escape
    wait_for "Escape to close the submenu only" popups_are 1
    xdotool key Escape Escape
    expect_closed "Escape steps back out"
    xdotool key alt+F4
    expect_exit 0
}

case_hover() {
    start_viewer
    click "$WIN" $BAR_X $BAR_Y
    expect_drop_down "a click on Bestand"
    # The pointer comes to rest on Exporteren (a three-pixel frame, 17-pixel rows, a 9-pixel
    # line after Opslaan): its submenu opens after the pause, with no click.
    xdotool mousemove --window "$DROP" 30 71
    wait_for "the submenu to open on the resting pointer" popups_are 2
    log "ok: the submenu opened under the resting pointer"
    # On to Afsluiten, below the second line: the submenu gives way after the pause.
    xdotool mousemove --window "$DROP" 30 97
    wait_for "the submenu to close once the pointer rests on Afsluiten" popups_are 1
    log "ok: the submenu closed when the pointer rested on another item"
    xdotool key Escape Escape
    expect_closed "Escape closes the drop-down"
    xdotool key alt+F4
    expect_exit 0
}

# A form of the case's own: a check box and a disabled one whose letters the bar has too, and a
# red panel filling the client area below the bar.
write_keys_form() {
    KEYS_FORM="$E2E_DIR/menukeys.dfm"
    cat >"$KEYS_FORM" <<'DFM'
object KeysForm: TForm
  Left = 140
  Top = 100
  ClientWidth = 320
  ClientHeight = 200
  Caption = 'Menu keys'
  Menu = MainMenu1
  object PanelRood: TPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 200
    Align = alClient
    BevelOuter = bvNone
    Color = clRed
    object CheckZoeken: TCheckBox
      Left = 12
      Top = 12
      Width = 150
      Height = 17
      Caption = '&Zoeken in namen'
      Color = clBtnFace
      ParentColor = False
    end
    object CheckHoofdletters: TCheckBox
      Left = 12
      Top = 40
      Width = 150
      Height = 17
      Caption = '&Hoofdletters'
      Color = clBtnFace
      Enabled = False
      ParentColor = False
    end
  end
  object MainMenu1: TMainMenu
    object MenuBestand: TMenuItem
      Caption = '&Bestand'
      object MenuNieuw: TMenuItem
        Caption = '&Nieuw'
      end
    end
    object MenuZoeken: TMenuItem
      Caption = '&Zoeken'
      object MenuVolgende: TMenuItem
        Caption = '&Volgende'
      end
    end
    object MenuHelp: TMenuItem
      Caption = '&Help'
      object MenuInfo: TMenuItem
        Caption = '&Info...'
      end
    end
  end
end
DFM
    gallery=$KEYS_FORM
    TITLE="Menu keys"
    WINDOW_SIZE=320x220
}

# Colours inside the check box's square (13 pixels at 96 pixels per inch, 2 pixels of frame, 2
# above it in the 17-pixel box): one, white, while unchecked; the check mark adds black.
box_colours() { colours_in "$WIN" "9x9+14+$((BAR_HEIGHT + 12 + 4))"; }
box_checked() { [ "$(box_colours)" -ge 2 ]; }

case_accel-order() {
    write_keys_form
    start_viewer
    [ "$(box_colours)" = 1 ] || fail "the check box is not an empty white square at first ($(box_colours) colours)"
    # Z is the check box's and the bar's "Zoeken": the check box takes it.
    xdotool key alt+z
    wait_for "Alt+Z to check the box" box_checked
    no_popup || fail "Alt+Z opened the bar's Zoeken as well"
    bar_is C0C0C0 || fail "Alt+Z selected the bar"
    log "ok: Alt+Z went to the check box, not to the bar"
    # H is the disabled check box's and the bar's "Help": the bar's.
    xdotool key alt+h
    wait_for "Alt+H to open Help" one_popup
    log "ok: Alt+H passed the disabled check box by and opened Help"
    xdotool key Escape Escape
    expect_closed "Escape closes Help"
    # B is the bar's alone.
    xdotool key alt+b
    wait_for "Alt+B to open Bestand" one_popup
    xdotool key Escape Escape
    expect_closed "Alt+B opened Bestand; Escape closes it"
    xdotool key alt+F4
    expect_exit 0
}

# The first row, from the top of the window's client area, in which column X is red (FF0000).
first_red_row() {
    snap "$WIN" "$E2E_DIR/col.png" || return 1
    convert "$E2E_DIR/col.png" -crop "1x120+$1+0" +repage txt:- 2>/dev/null |
        awk -F'[,:]' '/#FF0000/ {print $2; exit}'
}
red_from() { [ "$(first_red_row "$1")" = "$2" ]; }
window_size_is() { [ "$(geometry_of "$WIN" | cut -d' ' -f1)" = "$1" ]; }

case_wrap() {
    write_keys_form
    start_viewer
    wait_for "the panel just below the one-row bar" red_from 300 "$BAR_HEIGHT"
    log "ok: one row of items, the client area from $BAR_HEIGHT"
    # Narrower than the three items: Help goes to a second row and the panel moves down 19 pixels.
    xdotool windowsize "$WIN" 120 220
    wait_for "the window to be 120 wide" window_size_is 120x220
    wait_for "the panel below a two-row bar" red_from 100 $((BAR_HEIGHT + 19))
    log "ok: the bar wraps to two rows in a 120-pixel window"
    # Help, on the second row, opens below it.
    click "$WIN" 10 $((BAR_HEIGHT + 9))
    wait_for "a click on Help in the second row" one_popup
    read -r _ _ _ y <<<"$POPUP"
    read -r _ _ wy _ <<<"$(geometry_of "$WIN")"
    [ "$y" = $((wy + BAR_HEIGHT + 19)) ] || fail "Help's drop-down is at y $y, the window's client at $wy"
    xdotool key Escape Escape
    expect_closed "Help's drop-down opened below the second row"
    # Wide again: one row, and the whole window repainted so.
    xdotool windowsize "$WIN" 320 220
    wait_for "the panel below one row again" red_from 300 "$BAR_HEIGHT"
    wait_for "the second row gone at the left as well" red_from 10 "$BAR_HEIGHT"
    log "ok: one row again once the window is wide"
    xdotool key alt+F4
    expect_exit 0
}

"case_$case_name"
