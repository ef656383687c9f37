#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a private Xvfb of its own, the end-to-end tests' server without a window
# manager, and ends the server afterwards; the command's exit code is the result.
#   with_display.sh PROGRAM [ARGS...]
# Listing a GoogleTest executable's cases needs no display and runs at once. Skipped (77) when
# Xvfb is missing.
set -uo pipefail
for arg in "$@"; do
    [ "$arg" = --gtest_list_tests ] && exec "$@"
done
E2E_NAME="with-display"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"
for t in Xvfb xdpyinfo; do
    command -v "$t" >/dev/null 2>&1 || { log "SKIP: $t is not installed"; exit 77; }
done
start_xvfb
"$@"
rc=$?
exit $rc
