#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end test of the About box in the real program: "Info..." opens a window titled
# "About Tavendor" centred on the screen, Enter closes it, a second showing closes from the
# window manager, and the program goes on until "Sluiten" ends it with exit code 0.
#   about_e2e.sh TAVENDOR_BINARY DATA_FILE
# Runs on a private Xvfb; with E2E_DISPLAY set it uses that display (an X server with a window
# manager already running) instead.
set -uo pipefail

bin=${1:?program}
data=${2:?data file}
E2E_NAME="e2e.about"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_program_and_data "$bin" "$data"

# Client layouts (pixels): the lookup window's buttons sit on its bottom panel.
INFO_X=148 INFO_Y=254
ABOUT_SIZE=257x190

# Both conditions must hold (xdotool's search otherwise matches any one of them).
about_closed() { ! xdotool search --all --onlyvisible --pid "$E2E_APP" --name '^About Tavendor$' >/dev/null 2>&1; }

if [ -n "${E2E_DISPLAY:-}" ]; then
    make_scratch
    export DISPLAY=$E2E_DISPLAY
    log "display $DISPLAY (given)"
else
    start_x
fi

start_app "$bin" "$data"
find_window Tavendor $FORM_SIZE
main=$WIN

click "$main" $INFO_X $INFO_Y
find_window "About Tavendor" $ABOUT_SIZE
log "ok: Info... opened 'About Tavendor'"
expect_centred "$WIN"
import -window root "$E2E_DIR/about.png" 2>/dev/null || true
xdotool key Return
wait_for "Enter to close the About box" about_closed
kill -0 "$E2E_APP" 2>/dev/null || fail "the program ended with the About box"
log "ok: Enter closed the About box"

# Once more; this time the window manager's close (openbox: Alt+F4, as the title bar's button).
find_window Tavendor $FORM_SIZE
click "$main" $INFO_X $INFO_Y
find_window "About Tavendor" $ABOUT_SIZE
expect_centred "$WIN"
xdotool key alt+F4
wait_for "the window manager's close to close the About box" about_closed
log "ok: the second showing closed from the window manager"

find_window Tavendor $FORM_SIZE
click "$WIN" $SLUITEN_X $SLUITEN_Y
expect_exit 0
log "PASS"
