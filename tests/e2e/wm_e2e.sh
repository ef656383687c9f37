#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the program's windows as the window manager (openbox) sees them, read
# back through xprop, xwininfo and wmctrl.
#   wm_e2e.sh CASE TAVENDOR_BINARY DATA_FILE
# CASE: maximise   the lookup window offers no maximise, and a maximise request leaves its size;
#                  its icon keeps its transparent background;
#       dialogs    the About box and a message box are dialogs (of the lookup window, for the
#                  About box) without minimise or maximise, and a minimise request hides nothing;
#       destroyed  another client destroys the lookup window while the About box is open: the
#                  program ends as if closed, with 0 and no X error.
set -uo pipefail

case_name=${1:?case}
bin=${2:?program}
data=${3:?data file}
E2E_NAME="e2e.wm-$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"
command -v wmctrl >/dev/null 2>&1 || { log "SKIP: wmctrl is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { log "SKIP: python3 is not installed"; exit 77; }

INFO_X=148 INFO_Y=254
ABOUT_SIZE=257x190
# The Motif hints' bits for the window manager's functions and decorations.
MWM_FLAG_FUNCTIONS=1 MWM_FLAG_DECORATIONS=2
MWM_FUNC_MINIMIZE=8 MWM_FUNC_MAXIMIZE=16
MWM_DECOR_MINIMIZE=32 MWM_DECOR_MAXIMIZE=64

prop() { xprop -id "$1" "$2" 2>/dev/null; }

# Reads _MOTIF_WM_HINTS of window $1 into FLAGS, FUNCS and DECOR (0 when it is not set).
motif_hints() {
    local values
    values=$(prop "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r FLAGS FUNCS DECOR _ <<<"${values:-0,0,0}"
    FLAGS=$((FLAGS)) FUNCS=$((FUNCS)) DECOR=$((DECOR))
}

# Window $1 ($2 names it) offers neither minimise (unless $3 is "keeps-minimise") nor maximise.
expect_no_buttons() {
    local id=$1 what=$2 keep=${3:-}
    motif_hints "$id"
    [ $((FLAGS & MWM_FLAG_FUNCTIONS)) -ne 0 ] && [ $((FLAGS & MWM_FLAG_DECORATIONS)) -ne 0 ] ||
        fail "$what: no Motif functions and decorations are set (flags $FLAGS)"
    [ $((FUNCS & MWM_FUNC_MAXIMIZE)) -eq 0 ] && [ $((DECOR & MWM_DECOR_MAXIMIZE)) -eq 0 ] ||
        fail "$what offers maximise (functions $FUNCS, decorations $DECOR)"
    if [ "$keep" = keeps-minimise ]; then
        [ $((FUNCS & MWM_FUNC_MINIMIZE)) -ne 0 ] && [ $((DECOR & MWM_DECOR_MINIMIZE)) -ne 0 ] ||
            fail "$what lost its minimise (functions $FUNCS, decorations $DECOR)"
    else
        [ $((FUNCS & MWM_FUNC_MINIMIZE)) -eq 0 ] && [ $((DECOR & MWM_DECOR_MINIMIZE)) -eq 0 ] ||
            fail "$what offers minimise (functions $FUNCS, decorations $DECOR)"
    fi
    log "ok: $what: Motif functions $FUNCS, decorations $DECOR"
}

expect_dialog_type() {
    prop "$1" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' ||
        fail "$2 is not a dialog: $(prop "$1" _NET_WM_WINDOW_TYPE)"
    log "ok: $2 is a dialog"
}

# A round trip through the window manager: once the number of desktops it was asked for shows,
# it has handled every request sent before.
wm_round_trip() {
    local n
    n=$(xdotool get_num_desktops 2>/dev/null) || fail "cannot read the number of desktops"
    n=$((n == 4 ? 5 : 4))
    xdotool set_num_desktops $n
    desktops_are() { [ "$(xdotool get_num_desktops 2>/dev/null)" = "$n" ]; }
    wait_for "the window manager to handle the requests" desktops_are
}

# After a request to the window manager: once it has handled it, the window has size $2 and is
# shown, neither maximised nor hidden, or comes back to that (the driver takes back what the
# window does not offer).
expect_steady() {
    local id=$1 size=$2 what=$3 g="" state="" deadline
    wm_round_trip
    deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        g=$(geometry_of "$id")
        state=$(prop "$id" _NET_WM_STATE)
        if [ "${g%% *}" = "$size" ] && [ "${g##* }" = viewable ]; then
            case "$state" in *MAXIMIZED* | *HIDDEN*) ;; *) break ;; esac
        fi
        [ $SECONDS -ge $deadline ] && fail "$what: the window is $g, $state; expected $size, shown"
        sleep 0.05
    done
    log "ok: $what: still $size and shown"
}

open_about() {
    click "$1" $INFO_X $INFO_Y
    find_window "About Tavendor" $ABOUT_SIZE
}

# The window's _NET_WM_ICON is 32x32 with a transparent background (its corner) and an opaque
# picture (its centre), as the program's icon file has them.
expect_icon_transparency() {
    local values
    values=$(xprop -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/.*= //p')
    python3 - "$values" <<'PY' || fail "the window icon: $(echo "$values" | cut -c1-80)"
import sys
v = [int(x) for x in sys.argv[1].split(",")] if sys.argv[1].strip() else []
if len(v) < 2 or v[0] != 32 or v[1] != 32 or len(v) < 2 + 32 * 32:
    print("no 32x32 icon", file=sys.stderr); sys.exit(1)
px = v[2:2 + 32 * 32]
alpha = lambda x, y: px[y * 32 + x] >> 24
if alpha(0, 0) != 0 or alpha(16, 16) != 255:
    print(f"corner alpha {alpha(0, 0)}, centre alpha {alpha(16, 16)}", file=sys.stderr); sys.exit(1)
PY
    log "ok: the window icon is 32x32, transparent at its corner, opaque at its centre"
}

case_maximise() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    local main=$WIN
    expect_icon_transparency "$main"
    expect_no_buttons "$main" "the lookup window" keeps-minimise
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    expect_steady "$main" $FORM_SIZE "after a maximise request the lookup window"
    wmctrl -i -r "$main" -b add,maximized_vert
    expect_steady "$main" $FORM_SIZE "after a vertical maximise request the lookup window"
    click "$main" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

case_dialogs() {
    local big="$E2E_DIR/big.dat"
    head -c 50001 /dev/zero | tr '\0' 'x' > "$big"
    start_app "$bin" "$big"
    # The warning comes before any other window: a dialog with no owner.
    find_window Error
    expect_dialog_type "$WIN" "the message box"
    expect_no_buttons "$WIN" "the message box"
    xdotool key Return
    find_window Tavendor $FORM_SIZE
    local main=$WIN
    open_about "$main"
    local about=$WIN
    expect_dialog_type "$about" "the About box"
    local owner
    owner=$(prop "$about" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    [ -n "$owner" ] && [ $((owner)) -eq $((main)) ] ||
        fail "the About box is transient for '${owner:-nothing}', expected the lookup window $(printf 0x%x "$main")"
    log "ok: the About box is transient for the lookup window"
    expect_no_buttons "$about" "the About box"
    xdotool windowminimize "$about"
    expect_steady "$about" $ABOUT_SIZE "after a minimise request the About box"
    expect_steady "$main" $FORM_SIZE "after a minimise request of the About box the lookup window"
    xdotool key Return
    find_window Tavendor $FORM_SIZE
    click "$main" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# Destroys window $1 from a client of our own, as any X client may.
destroy_window() {
    python3 - "$1" <<'PY' || fail "could not destroy window $1"
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
x.XDestroyWindow(ctypes.c_void_p(d), ctypes.c_ulong(int(sys.argv[1])))
x.XSync(ctypes.c_void_p(d), 0)
x.XCloseDisplay(ctypes.c_void_p(d))
PY
}

case_destroyed() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    local main=$WIN
    open_about "$main"
    destroy_window "$main"
    log "destroyed the lookup window $(printf 0x%x "$main")"
    expect_exit 0
    ! grep -q 'X Error' "$E2E_DIR/app.log" || fail "the program met an X error: $(cat "$E2E_DIR/app.log")"
    log "ok: no X error"
}

start_x
case "$case_name" in
maximise) case_maximise ;;
dialogs) case_dialogs ;;
destroyed) case_destroyed ;;
*) fail "unknown case $case_name" ;;
esac
log "PASS"
