#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of accented letters typed through a dead key and through a compose sequence,
# as an ordinary user with a home of its own: the first start makes the compose cache folder
# (private, under ~/.cache), the second reads the table from it, and "ë" typed either way
# reaches the left box (read back through Ctrl+C); a damaged cache file is written anew.
#   compose_e2e.sh TAVENDOR_BINARY DATA_FILE
set -uo pipefail

bin=${1:?program}
data=${2:?data file}
E2E_NAME="e2e.compose"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"
command -v setxkbmap >/dev/null || { log "SKIP: setxkbmap is not installed"; exit 77; }
start_x
ordinary_user
# The user runs a copy of the program from the scratch folder, wherever the checkout lies, with a
# home of its own (the test's home stays root's when root runs it).
bin=$(copy_for_user "$bin") || fail "cannot copy $bin"
home=$E2E_DIR/user
give_to_user "$home" "$E2E_DIR/run"
cp "$data" "$E2E_DIR/run/TAVENDOR.DAT"
chmod 644 "$E2E_DIR/run/TAVENDOR.DAT"
cache=$home/.cache/tavendor/compose

# The program as a desktop session starts it: the user's home and locale, nothing else.
start_as_user() {
    (cd "$E2E_DIR/run" && exec "${AS_USER[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
        LANG=C.UTF-8 "$bin") >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP=$!
}

# US international: dead keys on the quote keys; the Menu key composes.
setxkbmap -layout us -variant intl -option compose:menu || fail "setxkbmap failed"

start_as_user
find_window Tavendor $FORM_SIZE
click "$WIN" $SLUITEN_X $SLUITEN_Y
expect_exit 0
[ -d "$cache" ] || fail "the first start made no compose cache folder at $cache"
[ "$(stat -c %a "$cache")" = 700 ] || fail "the compose cache folder is not private: $(stat -c %a "$cache")"
[ -n "$(ls -A "$cache")" ] || fail "libX11 wrote no cache into $cache"
log "ok: the first start made $cache (700) and libX11 filled it"

start_as_user
find_window Tavendor $FORM_SIZE
for keys in "dead_diaeresis e" "Multi_key quotedbl e"; do
    # A mark in the clipboard first: only the program's own copy can replace it.
    printf 'cleared' | xclip -selection clipboard -i -l 1 2>/dev/null
    expect_clipboard cleared "clipboard cleared"
    click "$WIN" 100 19
    xdotool key ctrl+a BackSpace
    # shellcheck disable=SC2086
    xdotool key --delay 50 $keys
    xdotool key ctrl+a ctrl+c
    expect_clipboard "ë" "'$keys' typed ë"
done
click "$WIN" $SLUITEN_X $SLUITEN_Y
expect_exit 0

# A damaged copy (here: overwritten with other bytes of its size) is not used, and the next
# start writes a sound one; libX11 alone would report it broken and parse at every start.
copy=$(find "$cache" -maxdepth 1 -type f -name '[lb]*' | head -1)
[ -n "$copy" ] || fail "no cache file in $cache"
size=$(stat -c %s "$copy")
head -c "$size" /dev/zero | tr '\0' 'Z' > "$copy"
for round in 1 2; do
    start_as_user
    find_window Tavendor $FORM_SIZE
    click "$WIN" $SLUITEN_X $SLUITEN_Y
    expect_exit 0
    ! grep -qi 'broken' "$E2E_DIR/app.log" || fail "start $round after the damage: $(cat "$E2E_DIR/app.log")"
done
[ "$(head -c 4 "$copy" 2>/dev/null)" != ZZZZ ] && [ "$(stat -c %s "$copy" 2>/dev/null)" = "$size" ] ||
    fail "the damaged cache was not written anew: $(ls -l "$cache")"
log "ok: a damaged compose cache is replaced by a sound one, without libX11's complaint"
log "PASS"
