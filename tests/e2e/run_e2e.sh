#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the real program on a private Xvfb: xdotool types and clicks, xclip
# reads what the program copied, the exit code is checked.
#   run_e2e.sh CASE TAVENDOR_BINARY DATA_FILE
# CASE: lookup, select-row, close-button, close-wm, missing-file, oversized-file, odd-files,
# tab-selects-all, session-bus, no-display.
set -uo pipefail

case_name=${1:?case}
bin=${2:?program}
data=${3:?data file}
E2E_NAME="e2e.$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"

# The lookup window's client layout (pixels): the list has a 2-pixel border, a 17-pixel
# header and 16-pixel rows.
row_y() { echo $((35 + 17 + 16 * $1 + 8)); }
HEADER_Y=43 CODE_HEADER_X=197
LIST_ROWS_AREA=196x170+4+54  # inside the rows, left of a scroll bar

# The first name in file order that begins with $1 (ASCII, any case), and its code.
first_match() {
    tr -d '\r' < "$data" | awk -F'\t' -v p="$1" 'index(tolower($1), tolower(p)) == 1 { print $1 "\t" $2; exit }'
}
nth_line() { tr -d '\r' < "$data" | sed -n "$(($1 + 1))p"; }

# Types into In, replacing what it holds, then copies what Out shows.
search() {
    click "$WIN" $IN_X $IN_Y
    xdotool key ctrl+a
    xdotool type --delay 20 -- "$1"
    click "$WIN" $OUT_X $OUT_Y
    clear_clipboard
    xdotool key ctrl+a ctrl+c
}

copy_in() {
    click "$WIN" $IN_X $IN_Y
    clear_clipboard
    xdotool key ctrl+a ctrl+c
}

copy_out() {
    click "$WIN" $OUT_X $OUT_Y
    clear_clipboard
    xdotool key ctrl+a ctrl+c
}

# The list has painted rows (text on the window colour).
list_shows_rows() { local n; n=$(colours_in "$WIN" $LIST_ROWS_AREA); [ "${n:-0}" -gt 1 ]; }
# The window is painted (its panels, boxes and buttons) and the list's rows area has nothing but
# the window colour.
list_painted_empty() {
    local n
    n=$(colours_in "$WIN" "$FORM_SIZE+0+0")
    [ "${n:-0}" -gt 4 ] &&
        [ "$(timeout 5 import -window "$WIN" -crop $LIST_ROWS_AREA +repage -depth 8 -format '%k %[hex:p{0,0}]' info: 2>/dev/null)" = "1 FFFFFF" ]
}

case_lookup() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    wait_for "the list to show rows" list_shows_rows
    # The first match in file order wins, whatever follows it.
    local match
    match=$(first_match amst)
    [ -n "$match" ] || fail "the data file has no name beginning with 'amst'"
    search amst
    expect_clipboard "${match#*	}" "'amst' finds ${match%%	*}"
    search AmStErDaM
    expect_clipboard 1011 "'AmStErDaM' finds Amsterdam"
    match=$(first_match "'s-grav")
    search "'s-grav"
    expect_clipboard "${match#*	}" "\"'s-grav\" finds ${match%%	*}"
    search "'s-gravenh"
    expect_clipboard 2491 "\"'s-gravenh\" finds 's-Gravenhage"
    # Text that no name begins with leaves Out as it was.
    search "'s-gravenhx"
    expect_clipboard 2491 "no match keeps the last code"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

case_select_row() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    local line
    line=$(nth_line 3)
    click "$WIN" 60 "$(row_y 3)"
    copy_in
    expect_clipboard "${line%%	*}" "clicking row 3 fills In"
    copy_out
    expect_clipboard "${line#*	}" "clicking row 3 fills Out"
    # Sorted by the code column, the first row holds the lowest code (all are four digits).
    local lowest
    lowest=$(tr -d '\r' < "$data" | cut -f2 | LC_ALL=C sort | head -n1)
    click "$WIN" $CODE_HEADER_X $HEADER_Y
    click "$WIN" 60 "$(row_y 0)"
    copy_out
    expect_clipboard "$lowest" "after a click on the code header the first row has the lowest code"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

case_close_button() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# Alt+F4 is openbox's close binding: a WM_DELETE_WINDOW request, as the title bar's button sends.
case_close_wm() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    xdotool key alt+F4
    expect_exit 0
}

# Fails when the program shows a window of the lookup window's size.
no_lookup_window() {
    local id
    for id in $(app_windows Tavendor); do
        [ "$(geometry_of "$id" | cut -d' ' -f1)" = $FORM_SIZE ] && fail "the lookup window was shown"
    done
    return 0
}

# The program was started on a data file it cannot open: exactly one message box, captioned
# "Tavendor", with the open error; Enter ends the program with 0 and no lookup window is shown.
expect_open_error() {
    # The error box carries the application's title too; the lookup window is told apart by size.
    find_window Tavendor
    [ "$(geometry_of "$WIN" | cut -d' ' -f1)" != $FORM_SIZE ] || fail "the lookup window was shown"
    local all
    all=$(xdotool search --pid "$E2E_APP" 2>/dev/null | wc -l)
    [ "$all" -eq 1 ] || fail "the program has $all windows, expected only its message box"
    # Ctrl+C in a message box copies its caption and text.
    clear_clipboard
    xdotool key ctrl+c
    expect_clipboard_contains "Cannot open file TAVENDOR.DAT" "the box tells the open error"
    expect_clipboard_contains "Tavendor" "the box is captioned Tavendor"
    xdotool key Return
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while kill -0 "$E2E_APP" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        no_lookup_window
        sleep 0.05
    done
    expect_exit 0
}

case_missing_file() {
    start_app "$bin" ""
    expect_open_error
}

# A data file that is no regular file cannot be opened as one: the same error as a missing
# file, and no hang (a FIFO without a writer would block a plain open).
case_odd_files() {
    local kind
    for kind in directory fifo device; do
        rm -rf "$E2E_DIR/run"
        mkdir -p "$E2E_DIR/run"
        case $kind in
        directory) mkdir "$E2E_DIR/run/TAVENDOR.DAT" ;;
        fifo) mkfifo "$E2E_DIR/run/TAVENDOR.DAT" ;;
        device) ln -s /dev/zero "$E2E_DIR/run/TAVENDOR.DAT" ;;
        esac
        log "TAVENDOR.DAT is a $kind"
        start_app "$bin" ""
        expect_open_error
    done
    # A symbolic link to a regular file is read as that file.
    rm -rf "$E2E_DIR/run"
    mkdir -p "$E2E_DIR/run"
    ln -s "$data" "$E2E_DIR/run/TAVENDOR.DAT"
    start_app "$bin" ""
    find_window Tavendor $FORM_SIZE
    local match
    match=$(first_match amst)
    search amst
    expect_clipboard "${match#*	}" "through a symbolic link, 'amst' finds ${match%%	*}"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# Entering an edit box by keyboard selects all its text every time, also after it was clicked;
# a click places the caret.
case_tab_selects_all() {
    start_app "$bin" "$data"
    find_window Tavendor $FORM_SIZE
    local utr
    utr=$(first_match utr)
    click "$WIN" $IN_X $IN_Y
    xdotool type --delay 20 -- amst
    click "$WIN" $OUT_X $OUT_Y
    click "$WIN" 60 "$(row_y 3)"
    # From the list Tab goes to In, which holds the clicked row's name: typing replaces it.
    xdotool key Tab
    xdotool type --delay 20 -- utr
    clear_clipboard
    xdotool key ctrl+a ctrl+c
    expect_clipboard utr "Tab into In after a click, then typing, replaced the clicked row's name"
    # Tab on to Out: its whole text is selected, so Ctrl+C alone copies it.
    xdotool key Tab
    clear_clipboard
    xdotool key ctrl+c
    expect_clipboard "${utr#*	}" "Tab into Out after a click selected its text"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

# Without a display the program says which one it tried, on standard error, and ends with 0.
# Without a session bus address, a dbus-launch the user has is still asked to start a bus (the
# program only skips the attempt when no launcher exists). A stand-in launcher on PATH notes
# its run and fails, as a missing bus would; the program starts and works as always.
case_session_bus() {
    [ -e /usr/bin/dbus-launch ] && { log "SKIP: /usr/bin/dbus-launch is installed and would run first"; exit 77; }
    mkdir -p "$E2E_DIR/launcher" "$E2E_DIR/run"
    printf '#!/bin/sh\necho "$@" >"%s"\nexit 1\n' "$E2E_DIR/launched" >"$E2E_DIR/launcher/dbus-launch"
    chmod 755 "$E2E_DIR/launcher/dbus-launch"
    rm -f "$E2E_DIR/launched"
    cp "$data" "$E2E_DIR/run/TAVENDOR.DAT"
    (cd "$E2E_DIR/run" && exec env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR \
        PATH="$E2E_DIR/launcher:/usr/bin:/bin" "$bin") >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP=$!
    find_window Tavendor $FORM_SIZE
    [ -f "$E2E_DIR/launched" ] || fail "the program did not run the user's dbus-launch"
    grep -q -- --autolaunch "$E2E_DIR/launched" || fail "dbus-launch was run with: $(cat "$E2E_DIR/launched")"
    log "ok: dbus-launch on PATH was asked for a bus ($(cat "$E2E_DIR/launched"))"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

case_no_display() {
    local n=250 out rc
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    mkdir -p "$E2E_DIR/run"
    cp "$data" "$E2E_DIR/run/TAVENDOR.DAT"
    out=$(cd "$E2E_DIR/run" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$bin" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" = 0 ] || fail "without DISPLAY: exit code $rc, expected 0"
    case "$out" in *"Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"*) ;;
    *) fail "without DISPLAY the program said: '$out'" ;; esac
    log "ok: without DISPLAY: '$(printf '%s' "$out" | grep Cannot)'"
    out=$(cd "$E2E_DIR/run" && env -u WAYLAND_DISPLAY DISPLAY=":$n" timeout 20 "$bin" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" = 0 ] || fail "with DISPLAY=:$n: exit code $rc, expected 0"
    case "$out" in *"Cannot open the X display \":$n\""*) ;;
    *) fail "with DISPLAY=:$n (no server) the program said: '$out'" ;; esac
    log "ok: with DISPLAY=:$n: '$(printf '%s' "$out" | grep Cannot)'"
    # A session without a runtime folder (su, ssh, cron): the one line is all that is said.
    local want
    for display in "" ":$n"; do
        out=$(cd "$E2E_DIR/run" && env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR DISPLAY="$display" \
            timeout 20 "$bin" 2>&1 >/dev/null)
        want="Tavendor: Cannot open the X display \":$n\""
        [ -z "$display" ] && want="Tavendor: Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
        [ "$out" = "$want" ] || fail "without XDG_RUNTIME_DIR, DISPLAY='$display': the program said '$out'"
    done
    log "ok: without XDG_RUNTIME_DIR one line and nothing else"
}

case_oversized_file() {
    local big="$E2E_DIR/big.dat"
    head -c 50001 /dev/zero | tr '\0' 'x' > "$big"
    start_app "$bin" "$big"
    find_window Error
    no_lookup_window
    clear_clipboard
    xdotool key ctrl+c
    expect_clipboard_contains "File too large for buffer" "the box warns of the size"
    xdotool key Return
    find_window Tavendor $FORM_SIZE
    wait_for "the list to be painted empty" list_painted_empty
    log "ok: the list is empty"
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
}

if [ "$case_name" = no-display ]; then
    make_scratch
    case_no_display
    log "PASS"
    exit 0
fi

start_x
case "$case_name" in
lookup) case_lookup ;;
select-row) case_select_row ;;
close-button) case_close_button ;;
close-wm) case_close_wm ;;
missing-file) case_missing_file ;;
oversized-file) case_oversized_file ;;
odd-files) case_odd_files ;;
tab-selects-all) case_tab_selects_all ;;
session-bus) case_session_bus ;;
*) fail "unknown case $case_name" ;;
esac
log "PASS"
