#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the program against baselines taken in the same run and prints a table:
#  - start-up to the first frame on the screen, and peak memory, of the real program against a
#    bare SDL2 program (bench/bare_sdl2.cpp), on a private Xvfb with openbox; the same start-up
#    of the form viewer showing examples/gallery.dfm;
#  - the lookup window's search, sort and repaint (bench/lookup_bench.cpp) against plain code.
# Usage: tools/bench.sh BUILD_DIR   (BENCH_RUNS sets the start-up runs, 30 by default; without
# hyperfine, or with BENCH_NO_HYPERFINE=1, a plain loop times the runs)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
runs=${BENCH_RUNS:-30}
E2E_NAME=bench
# shellcheck source=../tests/e2e/e2e_lib.sh
. "$top/tests/e2e/e2e_lib.sh"

for b in tavendor tavendor-form bare_sdl2 lookup_bench; do
    [ -x "$build/bin/$b" ] || fail "$build/bin/$b is not built (configure with -DTAV_BENCH=ON)"
done
command -v python3 >/dev/null || fail "python3 is needed for the table"
[ -x /usr/bin/time ] || fail "/usr/bin/time is needed for peak memory (Debian package time)"
need_tools
start_x
mkdir -p "$E2E_DIR/run"
cp "$top/data/TAVENDOR.DAT" "$E2E_DIR/run/"
cd "$E2E_DIR/run" || fail "no scratch folder"
out=$E2E_DIR

# The driver ends the program right after its first frame is on the screen; the bare program
# ends there by itself. Both must get there, or the timings below would mean nothing.
export TAV_BENCH_EXIT_AFTER_PRESENT=1
gallery="$build/bin/tavendor-form $top/examples/gallery.dfm"
for b in tavendor bare_sdl2; do
    timeout 20 "$build/bin/$b" >/dev/null 2>&1 || fail "$b did not end after its first frame"
done
timeout 20 $gallery >/dev/null 2>&1 || fail "tavendor-form did not end after its first frame"

log "start-up: $runs runs each"
if [ -z "${BENCH_NO_HYPERFINE:-}" ] && command -v hyperfine >/dev/null; then
    hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$out/startup.json" \
        "$build/bin/tavendor" "$build/bin/bare_sdl2" "$gallery" >/dev/null || fail "hyperfine failed"
    python3 - "$out/startup.json" > "$out/startup.txt" <<'EOF'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join(str(statistics.median(x["times"]) * 1000) for x in r))
EOF
else
    for _ in $(seq "$runs"); do
        for b in tavendor bare_sdl2; do
            t0=$(date +%s%N); "$build/bin/$b" >/dev/null 2>&1; t1=$(date +%s%N)
            echo $(( (t1 - t0) / 1000 )) >> "$out/$b.us"
        done
        t0=$(date +%s%N); $gallery >/dev/null 2>&1; t1=$(date +%s%N)
        echo $(( (t1 - t0) / 1000 )) >> "$out/gallery.us"
    done
    python3 - "$out/tavendor.us" "$out/bare_sdl2.us" "$out/gallery.us" > "$out/startup.txt" <<'EOF'
import statistics, sys
print(" ".join(str(statistics.median(int(l) for l in open(f)) / 1000) for f in sys.argv[1:]))
EOF
fi

log "peak memory: $(( (runs + 1) / 2 )) runs each"
for _ in $(seq $(( (runs + 1) / 2 ))); do
    for b in tavendor bare_sdl2; do /usr/bin/time -f %M -a -o "$out/$b.kb" "$build/bin/$b" >/dev/null 2>&1; done
done
unset TAV_BENCH_EXIT_AFTER_PRESENT

log "lookup window benchmarks"
# Repetitions interleaved at random, so a change of load on a shared machine hits both sides.
"$build/bin/lookup_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/lookup.json" --benchmark_out_format=json >/dev/null 2>"$out/lookup.err" ||
    { cat "$out/lookup.err" >&2; fail "lookup_bench failed"; }

python3 - "$out" <<'EOF'
import json, statistics, sys, os
out = sys.argv[1]
tav_ms, bare_ms, gallery_ms = (float(x) for x in open(os.path.join(out, "startup.txt")).read().split())
kb = lambda f: statistics.median(int(l) for l in open(os.path.join(out, f)) if l.strip().isdigit())
tav_kb, bare_kb = kb("tavendor.kb"), kb("bare_sdl2.kb")
med = {}
for b in json.load(open(os.path.join(out, "lookup.json")))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        med[b["run_name"]] = b["real_time"] * scale  # microseconds
rows = [
    ("start-up to first frame", f"{tav_ms:.1f} ms", f"{bare_ms:.1f} ms", tav_ms / bare_ms, "1.1x"),
    ("viewer start-up, gallery", f"{gallery_ms:.1f} ms", f"{bare_ms:.1f} ms", gallery_ms / bare_ms, "-"),
    ("peak memory (max RSS)", f"{tav_kb / 1024:.1f} MiB", f"{bare_kb / 1024:.1f} MiB", tav_kb / bare_kb, "1.2x"),
]
def us(v): return f"{v / 1000:.2f} ms" if v >= 1000 else f"{v:.1f} us"
for name, base, label, goal in [("BM_SearchLastRow", "BM_SearchLastRowBaseline", "search, match on last row", "2x"),
                                ("BM_SearchNoMatch", "BM_SearchNoMatchBaseline", "search, no match", "2x"),
                                ("BM_SortHeaderClick", "BM_SortBaseline", "sort, header click", "-")]:
    rows.append((label, us(med[name]), us(med[base]), med[name] / med[base], goal))
rows.append(("paint whole window", us(med["BM_PaintWindow"]), "-", None, "-"))
print(f"{'measure (medians)':<28}{'tavendor':>12}{'baseline':>12}{'ratio':>8}{'goal':>7}")
for label, a, b, r, goal in rows:
    print(f"{label:<28}{a:>12}{b:>12}{(f'{r:.2f}x' if r else '-'):>8}{goal:>7}")
EOF
