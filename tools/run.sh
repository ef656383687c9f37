#!/usr/bin/env bash
# Starts the program in data/ (or, with RUN_PROGRAM set, another program of the build with the
# given arguments). Without a display it runs on a private Xvfb, waits for the window titled
# RUN_TITLE, saves a screenshot (RUN_SHOT, in the build folder) and ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/${BUILD:-build}/bin/${RUN_PROGRAM:-tavendor}"
title=${RUN_TITLE:-Tavendor}
cd "$top/data"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$bin" "$@"
fi
shot="$top/${BUILD:-build}/${RUN_SHOT:-screenshot.png}"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
DISPLAY=$display "$bin" "$@" 2>/dev/null &
app=$!
win=""
for _ in $(seq 100); do
  win=$(DISPLAY=$display xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "$title did not show its window on the private Xvfb" >&2; exit 1; }
sleep 1  # its first frame, and the window manager's frame around it
DISPLAY=$display import -window root "$shot"
echo "No display: ran on a private Xvfb; screenshot saved to $shot"
