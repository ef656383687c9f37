#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the program against baselines taken in the same run and prints a table:
#  - start-up to the first frame on the screen, and peak memory, of the real program against a
#    bare SDL2 program (bench/bare_sdl2.cpp) and the same window in FLTK (bench/fltk_lookup.cpp),
#    on a private Xvfb with openbox: wall time and peak RSS, round robin; and instructions to the
#    first frame under callgrind, which are exact and free of the machine's noise;
#  - the form viewer's start-up to the first frame of examples/gallery.dfm, against the same
#    bare SDL2 program in the same round robin;
#  - the first click, key and "Info..." after start, each against the second of its kind
#    (bench/first_use.cpp), so that what left start-up does not come back as a pause;
#  - the lookup window's search, sort and repaint (bench/lookup_bench.cpp) against plain code;
#  - the program at 200% (a second display like the first whose desktop sets Xft.dpi 192) against
#    itself at 100%: start-up, peak memory and instructions, and painting the whole window.
# Every program runs as the user would run it: as an ordinary user with a private home (when
# started as root, as the system's "nobody", see ordinary_user in tests/e2e/e2e_lib.sh: libX11
# keeps no compose cache for root), in a session with a runtime folder and a D-Bus session bus of
# its own, under the window manager, from its second start on, and from copies in the scratch
# folder, so that the build folder may lie where that user cannot go. Start-up is printed as the
# least and the median run. The program is the real one; a preloaded library
# (bench/first_frame_exit.cpp, loaded into all three) ends it at its first frame.
# Usage: tools/bench.sh BUILD_DIR   (BENCH_RUNS sets the start-up runs, 20 by default)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
runs=${BENCH_RUNS:-20}
E2E_NAME=bench
# shellcheck source=../tests/e2e/e2e_lib.sh
. "$top/tests/e2e/e2e_lib.sh"

# The benchmarks are part of the build only where asked for; the FLTK baseline is built for this
# script only.
cmake -S "$top" -B "$build" -DTAV_BENCH=ON >"$build/bench-build.log" 2>&1 ||
    fail "configuring $build with the benchmarks failed (FLTK is Debian's libfltk1.3-dev): see $build/bench-build.log"
cmake --build "$build" --target tavendor tavendor-form bare_sdl2 fltk_lookup first_frame_exit first_use lookup_bench >>"$build/bench-build.log" 2>&1 ||
    fail "building the benchmark programs failed: see $build/bench-build.log"
progs=(tavendor bare_sdl2 fltk_lookup)
hook=$build/lib/first_frame_exit.so
for t in python3 valgrind /usr/bin/time dbus-daemon; do command -v $t >/dev/null || fail "$t is needed (tools/install-deps.sh --bench)"; done
need_tools
command -v xrdb >/dev/null || fail "xrdb is needed (tools/install-deps.sh)"
start_x
# The second display, at 200%, in the same round robin; its server and manager end with the rest.
plain=("$DISPLAY" "$E2E_XVFB" "$E2E_WM")
E2E_XVFB="" E2E_WM=""
E2E_SCREEN=2048x1536 start_x  # a desktop at 200% has a screen of twice the pixels
scaled=("$DISPLAY" "$E2E_XVFB" "$E2E_WM")
trap 'kill "${scaled[2]}" "${scaled[1]}" 2>/dev/null; e2e_cleanup' EXIT
printf 'Xft.dpi:\t192\n' | xrdb -nocpp -merge - || fail "xrdb cannot set Xft.dpi"
export DISPLAY=${plain[0]}
E2E_XVFB=${plain[1]} E2E_WM=${plain[2]}
ordinary_user
as_user=("${AS_USER[@]}")
home=$E2E_DIR/user
out=$E2E_DIR/out
give_to_user "$home" "$out" "$E2E_DIR/run"
cp "$top/data/TAVENDOR.DAT" "$top/examples/gallery.dfm" "$E2E_DIR/run/"
chmod 644 "$E2E_DIR/run/TAVENDOR.DAT" "$E2E_DIR/run/gallery.dfm"
cd "$E2E_DIR/run" || fail "no scratch folder"
# What the user runs: the programs, the preloaded libraries and the timing script.
declare -A copy
for f in "${progs[@]}" tavendor-form; do copy[$f]=$(copy_for_user "$build/bin/$f") || fail "cannot copy $f"; done
hook=$(copy_for_user "$hook") || fail "cannot copy $hook"
first_use_lib=$(copy_for_user "$build/lib/first_use.so") || fail "cannot copy first_use.so"
startup_py=$(copy_for_user "$top/tools/bench_startup.py") || fail "cannot copy bench_startup.py"

# A desktop session's runtime folder and session bus, as a login would give them.
runtime=$E2E_DIR/runtime
give_to_user "$runtime"
chmod 700 "$runtime"
"${as_user[@]}" dbus-daemon --session --nofork --address="unix:path=$runtime/bus" >"$E2E_DIR/dbus.log" 2>&1 &
bus=$!
trap 'kill "$bus" "${scaled[2]}" "${scaled[1]}" 2>/dev/null; wait "$bus" 2>/dev/null; e2e_cleanup' EXIT
wait_for "the session bus" test -S "$runtime/bus"
# Only what a desktop session would hand on; the user's locale picks the Compose table.
session_env=(env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG="${LANG:-C.UTF-8}"
             XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")
user_env=("${session_env[@]}" LD_PRELOAD="$hook")
user() { "${as_user[@]}" "${user_env[@]}" "$@"; }
user test -x "${copy[tavendor]}" -a -r "$hook" || fail "the benchmark user cannot run the copies in $E2E_DIR/bin"

# The first start of each (the program may make its compose cache); all must end at their frame.
for b in "${progs[@]}"; do
    timeout 20 "${as_user[@]}" "${user_env[@]}" "${copy[$b]}" >/dev/null 2>&1 || fail "$b did not end after its first frame"
done
# At 200% the fonts have sizes of their own, rendered at the first start there.
timeout 20 "${as_user[@]}" "${user_env[@]}" DISPLAY="${scaled[0]}" "${copy[tavendor]}" >/dev/null 2>&1 ||
    fail "tavendor at 200% did not end after its first frame"
viewer="${copy[tavendor-form]} $E2E_DIR/run/gallery.dfm"
# shellcheck disable=SC2086
timeout 20 "${as_user[@]}" "${user_env[@]}" $viewer >/dev/null 2>&1 || fail "tavendor-form did not end after its first frame"
[ ${#as_user[@]} -eq 0 ] || [ -n "$(ls -A "$home/.cache/tavendor/compose" 2>/dev/null)" ] ||
    log "note: no compose cache was made (\$home/.cache/tavendor/compose is empty)"

log "start-up and peak memory: $runs runs each, round robin"
args=()
for b in "${progs[@]}"; do args+=("$b=${copy[$b]}"); done
args+=("viewer=$viewer" "tavendor_200=DISPLAY=${scaled[0]} ${copy[tavendor]}")
user python3 "$startup_py" "$runs" 2 "${args[@]}" >"$out/startup.json" 2>"$out/startup.err" ||
    { cat "$out/startup.err" >&2; fail "start-up runs failed"; }
# Every run is kept beside the build, for a look at how the runs spread (a program may start in
# more than one mode).
cp "$out/startup.json" "$build/bench-startup.json"

log "instructions to the first frame (callgrind)"
for b in "${progs[@]}" tavendor_200; do
    display=$DISPLAY
    [ $b = tavendor_200 ] && display=${scaled[0]}
    "${as_user[@]}" "${user_env[@]}" DISPLAY="$display" valgrind --tool=callgrind --callgrind-out-file="$out/cg.$b.%p" \
        "${copy[${b%_200}]}" >/dev/null 2>&1 &
    pid=$!
    wait $pid || fail "$b under callgrind failed"
    # The process itself, not a helper it forked (SDL tries to start a D-Bus session).
    awk '/^summary:|^totals:/ {print $2; exit}' "$out/cg.$b.$pid" >"$out/$b.ir" || fail "no callgrind output for $b"
done

log "first use after start: $runs runs"
# What left start-up must not come back as a pause: the first click, key and "Info..." of a fresh
# program against the second of each (bench/first_use.cpp). Input comes through SDL's queue.
first_use_env=("${session_env[@]}" LD_PRELOAD="$first_use_lib" TAV_BENCH_FIRST_USE="$out/first_use.txt")
: >"$out/first_use.all"
for ((i = 0; i < runs; i++)); do
    rm -f "$out/first_use.txt"
    timeout 20 "${as_user[@]}" "${first_use_env[@]}" "${copy[tavendor]}" >/dev/null 2>"$out/first_use.err" ||
        { cat "$out/first_use.err" >&2; fail "the first-use run failed"; }
    paste -sd' ' "$out/first_use.txt" >>"$out/first_use.all"
done

log "lookup window benchmarks"
# Repetitions interleaved at random, so a change of load on a shared machine hits both sides.
"$build/bin/lookup_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/lookup.json" --benchmark_out_format=json >/dev/null 2>"$out/lookup.err" ||
    { cat "$out/lookup.err" >&2; fail "lookup_bench failed"; }

python3 - "$out" "${progs[@]}" <<'EOF'
import json, statistics, sys, os
out, progs = sys.argv[1], sys.argv[2:]
st = json.load(open(os.path.join(out, "startup.json")))
ms = {k: statistics.median(v["ms"]) for k, v in st.items()}
least = {k: min(v["ms"]) for k, v in st.items()}
kb = {k: statistics.median(v["kb"]) for k, v in st.items()}
ir = {k: int(open(os.path.join(out, k + ".ir")).read()) for k in progs + ["tavendor_200"]}
med = {}
for b in json.load(open(os.path.join(out, "lookup.json")))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        med[b["run_name"]] = b["real_time"] * scale  # microseconds
def M(v): return f"{v / 1e6:.1f} M"
def start(label, name, base, goal):
    return [(label + ", least", f"{least[name]:.1f} ms", f"{least[base]:.1f} ms", least[name] / least[base], goal),
            (label + ", median", f"{ms[name]:.1f} ms", f"{ms[base]:.1f} ms", ms[name] / ms[base], goal)]
rows = start("start-up vs bare SDL2", "tavendor", "bare_sdl2", "0.9x") + start("start-up vs FLTK", "tavendor", "fltk_lookup", "0.9x") + \
    start("viewer start-up, gallery", "viewer", "bare_sdl2", "-") + [
    ("peak RSS vs bare SDL2", f"{kb['tavendor'] / 1024:.1f} MiB", f"{kb['bare_sdl2'] / 1024:.1f} MiB", kb["tavendor"] / kb["bare_sdl2"], "1.2x"),
    ("peak RSS vs FLTK", f"{kb['tavendor'] / 1024:.1f} MiB", f"{kb['fltk_lookup'] / 1024:.1f} MiB", kb["tavendor"] / kb["fltk_lookup"], "-"),
    ("instructions vs bare SDL2", M(ir["tavendor"]), M(ir["bare_sdl2"]), ir["tavendor"] / ir["bare_sdl2"], "-"),
    ("instructions vs FLTK", M(ir["tavendor"]), M(ir["fltk_lookup"]), ir["tavendor"] / ir["fltk_lookup"], "-"),
] + start("start-up at 200% vs 100%", "tavendor_200", "tavendor", "1.3x") + [
    ("peak RSS at 200% vs 100%", f"{kb['tavendor_200'] / 1024:.1f} MiB", f"{kb['tavendor'] / 1024:.1f} MiB", kb["tavendor_200"] / kb["tavendor"], "1.4x"),
    ("instructions at 200% vs 100%", M(ir["tavendor_200"]), M(ir["tavendor"]), ir["tavendor_200"] / ir["tavendor"], "-"),
]
def us(v): return f"{v / 1000:.2f} ms" if v >= 1000 else f"{v:.1f} us"
for name, base, label, goal in [("BM_SearchLastRow", "BM_SearchLastRowBaseline", "search, match on last row", "2x"),
                                ("BM_SearchNoMatch", "BM_SearchNoMatchBaseline", "search, no match", "2x"),
                                ("BM_SortHeaderClick", "BM_SortBaseline", "sort, header click", "-")]:
    rows.append((label, us(med[name]), us(med[base]), med[name] / med[base], goal))
rows.append(("paint whole window", us(med["BM_PaintWindow/ppi:96"]), "-", None, "-"))
rows.append(("paint whole window, 200% vs 100%", us(med["BM_PaintWindow/ppi:192"]), us(med["BM_PaintWindow/ppi:96"]),
             med["BM_PaintWindow/ppi:192"] / med["BM_PaintWindow/ppi:96"], "4.5x"))
# First use after start, each against its second: click, key, key, Info..., Info...
use = [list(map(float, l.split())) for l in open(os.path.join(out, "first_use.all")) if l.strip()]
um = [statistics.median(r[i] for r in use) for i in range(5)]
rows.append(("first click into In", f"{um[0]:.2f} ms", "-", None, "-"))
rows.append(("first key vs second", f"{um[1]:.2f} ms", f"{um[2]:.2f} ms", um[1] / um[2], "-"))
rows.append(("first Info... vs second", f"{um[3]:.1f} ms", f"{um[4]:.1f} ms", um[3] / um[4], "-"))
print(f"{'measure (medians unless said)':<36}{'tavendor':>12}{'baseline':>12}{'ratio':>8}{'goal':>7}")
for label, a, b, r, goal in rows:
    print(f"{label:<36}{a:>12}{b:>12}{(f'{r:.2f}x' if r else '-'):>8}{goal:>7}")
EOF
