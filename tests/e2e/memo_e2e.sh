#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The memo in a real window: the form viewer on the gallery's text page, typed into with
# xdotool and read back through the clipboard (a memo copies its line breaks as CR LF).
#   memo_e2e.sh MANAGER CASE TAVENDOR_FORM_BINARY PAGE_FILE
# CASE: type-select-copy, paste-undo, read-only, wrapped-row.
set -uo pipefail

manager=${1:?manager}
case_name=${2:?case}
bin=${3:?program}
page=${4:?form file}
E2E_NAME="e2e.memo.$manager.$case_name"
E2E_CLASS=tavendor-form
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$page"
page=$gallery
start_x "$manager"

mkdir -p "$E2E_DIR/run"
(cd "$E2E_DIR/run" && exec "$bin" "$page") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
E2E_APP=$!
find_window "Tekst"
# The pointer rests in the window, so that keys reach it under a manager whose focus follows
# the pointer, or none.
xdotool mousemove --window "$WIN" 2 2

# Client points inside the page's three memos.
EDIT_X=60 EDIT_Y=40          # Memo1: editable, no wrapping, both scroll bars
READ_X=300 READ_Y=40         # Memo2: read-only
WRAP_X=100 WRAP_Y=180        # Memo3: wraps at its width

# Copies the memo's whole text (Ctrl+A, Ctrl+C) after clearing the clipboard.
copy_all() {
    clear_clipboard
    xdotool key ctrl+a ctrl+c
}

# Puts $1 into the clipboard from outside the program, as another application would.
offer_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    offered() { [ "$(clipboard)" = "$1" ]; }
    wait_for "the clipboard to hold '$1'" offered "$1"
}

# Replaces Memo1's text by three typed lines, the caret left after the last.
type_three_lines() {
    click "$WIN" "$EDIT_X" "$EDIT_Y"
    xdotool key ctrl+a
    xdotool type --delay 20 "alfa"
    xdotool key Return
    xdotool type --delay 20 "beta"
    xdotool key Return
    xdotool type --delay 20 "gamma"
    copy_all
    expect_clipboard $'alfa\nbeta\ngamma' "three lines typed with Return between them"
}

case_type_select_copy() {
    type_three_lines
    # Ctrl+A selected all: Ctrl+End leaves the caret at the end of the last line, nothing selected.
    xdotool key ctrl+End
    clear_clipboard
    # From the end of "gamma": up to the end of "beta", then to its start.
    xdotool key shift+Up shift+Home ctrl+c
    expect_clipboard $'beta\ngamma' "Shift+Up, Shift+Home from the end"
    clear_clipboard
    # Up leaves the selection for the first line's start; Shift+End selects that line.
    xdotool key Up shift+End ctrl+c
    expect_clipboard "alfa" "Up, Shift+End on the first line"
    clear_clipboard
    xdotool key Home shift+Down shift+End ctrl+c
    expect_clipboard $'alfa\nbeta' "Shift+Down, Shift+End across a line break"
    clear_clipboard
    xdotool key ctrl+Home shift+ctrl+End ctrl+c
    expect_clipboard $'alfa\nbeta\ngamma' "Ctrl+Home, Ctrl+Shift+End"
}

case_paste_undo() {
    type_three_lines
    # The caret after "beta", then two lines from outside pasted there.
    xdotool key ctrl+Home Down End
    offer_clipboard $'X1\nX2'
    xdotool key ctrl+v
    # The clipboard held the pasted text: the whole text read back differs from it.
    xdotool key ctrl+a ctrl+c
    expect_clipboard $'alfa\nbetaX1\nX2\ngamma' "Ctrl+V pastes at the caret, its line break kept"
    clear_clipboard
    xdotool key ctrl+z
    xdotool key ctrl+a ctrl+c
    expect_clipboard $'alfa\nbeta\ngamma' "Ctrl+Z takes the paste back"
}

case_read_only() {
    # Lines from the form file each end in a line break, LF alone on X's clipboard; the shell
    # drops the last one it reads.
    local text=$'Dit vak is alleen te lezen:\nselecteren en kopi\xc3\xabren kan,\nwijzigen niet.'
    click "$WIN" "$READ_X" "$READ_Y"
    copy_all
    expect_clipboard "$text" "the read-only memo copies its text"
    # Typing, deleting and pasting change nothing.
    xdotool key ctrl+End
    xdotool type --delay 20 "xyz"
    xdotool key Return BackSpace ctrl+Home Delete
    offer_clipboard "PLAK"
    xdotool key ctrl+v ctrl+x
    xdotool key ctrl+a ctrl+c
    expect_clipboard "$text" "typing, Backspace, Delete, Ctrl+V and Ctrl+X leave it as it was"
}

# End on a wrapped row goes after its last character, the space before the soft break
# included; Home goes back to the row's start, not the next row's.
case_wrapped_row() {
    local first="Deze tekst loopt terug aan de rand van het vak: een lange regel wordt over meer rijen verdeeld, zonder dat er een regeleinde in de tekst komt."
    local row by_home
    click "$WIN" "$WRAP_X" "$WRAP_Y"
    clear_clipboard
    xdotool key ctrl+Home End shift+Home ctrl+c
    wait_for "End, Shift+Home to copy the first row" eval '! clipboard_is_mark'
    row=$(clipboard)
    log "first row: '$row'"
    case "$first" in "$row"*) ;; *) fail "'$row' is not the start of the first line" ;; esac
    [ "${#row}" -lt "${#first}" ] || fail "the first line did not wrap: '$row'"
    [ "${row: -1}" = " " ] || fail "End stopped before the space that ends the row: '$row'"
    log "ok: End and Shift+Home select the whole first row"
    # Home after End is on the same row: Shift+End from there selects the same row.
    clear_clipboard
    xdotool key ctrl+Home End Home shift+End ctrl+c
    expect_clipboard "$row" "Home after End goes back to the same row's start"
    # Shift+End from the row's start selects the row; typing over it keeps the rest.
    xdotool key ctrl+Home shift+End
    xdotool type --delay 20 "Q"
    copy_all
    expect_clipboard_contains "Q${first#"$row"}" "typing over the selected row replaces that row only"
}

case "$case_name" in
    type-select-copy) case_type_select_copy ;;
    paste-undo) case_paste_undo ;;
    read-only) case_read_only ;;
    wrapped-row) case_wrapped_row ;;
    *) fail "unknown case $case_name" ;;
esac
xdotool key alt+F4
expect_exit 0
