#!/usr/bin/env bash
# Runs every fuzz target for a short while on its corpus; any crash fails.
set -euo pipefail
build=$1
seconds=${FUZZ_SECONDS:-20}
top=$(cd "$(dirname "$0")/.." && pwd)
status=0
for bin in "$build"/bin/fuzz_*; do
  name=$(basename "$bin")
  corpus="$top/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  dict=()
  [ -f "$top/fuzz/${name#fuzz_}.dict" ] && dict=(-dict="$top/fuzz/${name#fuzz_}.dict")
  if "$bin" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    echo "fuzz: $name ran ${seconds}s clean ($(grep -c . <(ls "$work")) inputs)"
  else
    echo "fuzz: $name FAILED"; tail -30 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
