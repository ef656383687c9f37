#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Small things only a real X server shows, in the form viewer on a form of its own:
#   misc_e2e.sh MANAGER CASE TAVENDOR_FORM_BINARY
# CASE: clipboard-string (a copy offered to old clients as ICCCM's STRING, in Latin-1),
#       paste-string (a paste from a client that offers STRING alone),
#       maximised-grip (a status bar loses its size grip while the form is maximised),
#       maximised-file (a form file's WindowState = wsMaximized: maximised where a manager
#       maximises, its own size where none does).
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
E2E_NAME="e2e.misc.$manager.$case_name"
E2E_CLASS=tavendor-form
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

[ -x "$bin" ] || fail "no program at $bin"
bin=$(realpath "$bin")
need_tools
start_x "$manager"

mkdir -p "$E2E_DIR/run"
state=wsNormal
[ "$case_name" = maximised-file ] && state=wsMaximized
# The edit box holds "Café – ok": é is Latin-1, the en dash is not.
cat >"$E2E_DIR/run/proef.dfm" <<EOF
object Proef: TForm
  Left = 40
  Top = 40
  Caption = 'Proef'
  ClientWidth = 240
  ClientHeight = 120
  WindowState = $state
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 160
    Height = 21
    TabOrder = 0
    Text = 'Caf'#233' '#8211' ok'
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 101
    Width = 240
    Height = 19
    Panels = <
      item
        Width = 100
      end>
  end
end
EOF
(cd "$E2E_DIR/run" && exec "$bin" proef.dfm) >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
E2E_APP=$!
if [ "$case_name" = maximised-file ]; then find_window Proef; else find_window Proef 240x120; fi
xdotool mousemove --window "$WIN" 2 60

snap() { timeout 5 import -window "$1" -depth 8 "$2" 2>/dev/null; }
pixel_at() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info: 2>/dev/null; }
string_target() { timeout 2 xclip -o -selection clipboard -t STRING 2>/dev/null | od -An -tx1 | tr -d ' \n'; }

case_clipboard_string() {
    clear_clipboard
    click "$WIN" 60 18
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Café – ok" "the copy in UTF-8"
    local targets
    targets=$(timeout 2 xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\n' ' ')
    case " $targets " in *" STRING "*) log "ok: the targets offered: $targets" ;;
        *) fail "STRING is not among the targets: $targets" ;; esac
    local got
    got=$(string_target)
    [ "$got" = "436166e9203f206f6b" ] || fail "STRING gives bytes $got, expected 'Caf', e9, ' ? ok' in Latin-1"
    log "ok: STRING is Latin-1, '?' for the en dash"
}

case_paste_string() {
    clear_clipboard
    # An older client's clipboard: STRING alone, in Latin-1; xclip serves it until we copy.
    printf 'R\xe9sum\xe9 \xfc' | xclip -i -selection clipboard -t STRING >/dev/null 2>&1
    offered_alone() {
        local t
        t=$(timeout 2 xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\n' ' ')
        case " $t " in *" STRING "*) case " $t " in *" UTF8_STRING "*) return 1 ;; esac ;; *) return 1 ;; esac
    }
    wait_for "the clipboard to offer STRING alone" offered_alone
    click "$WIN" 60 18
    xdotool key ctrl+a ctrl+v
    # Copied back, the edit box's text comes in UTF-8 from us.
    xdotool key ctrl+a ctrl+c
    expect_clipboard "Résumé ü" "the STRING offer pasted, read as Latin-1"
}

# The grip's corner pixel (client width - 2, height - 1): its shadow line with the grip, the
# last panel's white bevel without it.
corner_is() {
    local want=$1 g size w h pic="$E2E_DIR/corner.png"
    g=$(geometry_of "$WIN")
    size=${g%% *}
    w=${size%x*} h=${size#*x}
    snap "$WIN" "$pic" && [ "$(pixel_at "$pic" $((w - 2)) $((h - 1)))" = "$want" ]
}

case_maximised_grip() {
    command -v wmctrl >/dev/null || fail "wmctrl is needed to maximise"
    wait_for "the size grip at the bar's corner" corner_is 808080
    log "ok: the grip shows on the normal window"
    wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
    wait_for "the grip to go when maximised" corner_is FFFFFF
    log "ok: no grip while maximised ($(geometry_of "$WIN"))"
    wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
    wait_for "the grip to come back when restored" corner_is 808080
    log "ok: the grip is back after restoring"
}

maximised() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT'; }

case_maximised_file() {
    local g size
    g=$(geometry_of "$WIN")
    size=${g%% *}
    if [ "$E2E_WM_KIND" = openbox ]; then
        wait_for "the manager to maximise the window" maximised
        [ "${size%x*}" -gt 900 ] || fail "maximised, yet $size wide on a 1024 screen"
        wait_for "no size grip on the maximised form" corner_is FFFFFF
        log "ok: maximised as the file asks ($size)"
        wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
        restored() { [ "$(geometry_of "$WIN" | cut -d' ' -f1)" = 240x120 ]; }
        wait_for "the window to come back to the file's size" restored
        wait_for "the size grip once restored" corner_is 808080
        log "ok: restored to the file's 240x120, grip and all"
        return
    fi
    # No manager here maximises (twm speaks no EWMH, i3 tiles): the window is the file's size,
    # or the tile's, and claims no maximised state that nothing would take back.
    if [ "$E2E_WM_KIND" = i3 ]; then
        [ "$size" != 240x120 ] || fail "i3 did not tile the window"
    else
        [ "$size" = 240x120 ] || fail "the window is $size, not the file's 240x120"
    fi
    maximised && fail "the window claims a maximised state nobody gave it"
    wait_for "the size grip of a form that knows it is not maximised" corner_is 808080
    log "ok: no manager to maximise; the form shows at $size and knows it"
}

case "$case_name" in
clipboard-string) case_clipboard_string ;;
maximised-file) case_maximised_file ;;
paste-string) case_paste_string ;;
maximised-grip) case_maximised_grip ;;
*) fail "unknown case $case_name" ;;
esac
xdotool key alt+F4
expect_exit 0
log "PASS"
