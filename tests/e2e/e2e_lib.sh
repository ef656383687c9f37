# SPDX-License-Identifier: MIT
# Shared by the end-to-end tests: a private Xvfb with openbox, the real program in a scratch
# folder with a private home, waits for conditions (never for a time), and a trap that ends all
# of it. Sourced, not run. Callers set E2E_NAME before sourcing.

# Seconds a single wait may take before the test fails. It only bounds a failure: every wait
# ends as soon as its condition holds, so a loaded machine makes a test slower, not red.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_XVFB=""
E2E_WM=""
E2E_APP=""
E2E_DIR=""
E2E_KEEP=${E2E_KEEP:-}          # non-empty: leave the scratch folder (screenshots, logs)

log() { echo "[$E2E_NAME] $*" >&2; }

fail() {
    log "FAIL: $*"
    if [ -n "$E2E_XVFB" ] && [ -n "${DISPLAY:-}" ] && [ -n "$E2E_DIR" ]; then
        timeout 5 import -window root "$E2E_DIR/failure.png" 2>/dev/null && log "screen saved to $E2E_DIR/failure.png"
        E2E_KEEP=1
    fi
    # Where the program still runs, where it is: a wait that never ends shows in its stacks.
    if [ -n "$E2E_APP" ] && kill -0 "$E2E_APP" 2>/dev/null && command -v gdb >/dev/null 2>&1; then
        log "the program still runs; its stacks:"
        timeout 20 gdb -batch -p "$E2E_APP" -ex 'thread apply all bt 30' 2>/dev/null | grep -E '^(#|Thread)' >&2
    fi
    exit 1
}

# Skips (CTest SKIP_RETURN_CODE) when a tool is missing; tools/install-deps.sh brings them all.
need_tools() {
    local t
    for t in Xvfb openbox xdotool xclip xdpyinfo xwininfo xprop import; do
        command -v "$t" >/dev/null 2>&1 || { log "SKIP: $t is not installed"; exit 77; }
    done
}

e2e_cleanup() {
    local p
    for p in $E2E_APP $E2E_WM $E2E_XVFB; do kill "$p" 2>/dev/null || true; done
    for p in $E2E_APP $E2E_WM $E2E_XVFB; do
        # A process that ignores TERM gets KILL after a second.
        for _ in $(seq 20); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
        kill -9 "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    if [ -n "$E2E_DIR" ]; then
        if [ -n "$E2E_KEEP" ]; then log "scratch folder kept: $E2E_DIR"; else rm -rf "$E2E_DIR"; fi
    fi
}

# Makes the scratch folder and the trap that removes it, and gives everything the test runs a
# home of its own there (no test reads or writes the real user's home or cache). The folder is
# under /tmp, where the X server's sockets are too, whatever TMPDIR or the checkout's place.
make_scratch() {
    E2E_DIR=$(mktemp -d /tmp/tavendor-e2e.XXXXXX) || { log "FAIL: no scratch folder"; exit 1; }
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    export HOME="$E2E_DIR/home"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$HOME"
}

# Polls a command until it succeeds; fails the test after E2E_TIMEOUT seconds.
wait_for() {
    local what=$1; shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
        sleep 0.05
    done
}

# The server's lock file names the owning process: the only proof that a display is ours
# when two tests race for the same number.
display_is_ours() {
    local n=$1 pid=$2
    [ "$(tr -d ' \n' 2>/dev/null < "/tmp/.X$n-lock")" = "$pid" ] && xdpyinfo -display ":$n" >/dev/null 2>&1
}

# Starts Xvfb on a free display from :120 up (lower numbers are left to desktops and to
# hand-started servers), then a window manager, and exports DISPLAY. The manager is $1:
# openbox (the default), twm, i3 (a minimal configuration) or none. Each runs under the private
# home, so a user's own key bindings and configuration cannot interfere.
E2E_WM_KIND=openbox
start_x() {
    E2E_WM_KIND=${1:-openbox}
    case $E2E_WM_KIND in
        openbox|twm|i3|none) ;;
        *) fail "unknown window manager $E2E_WM_KIND" ;;
    esac
    [ "$E2E_WM_KIND" = none ] || command -v "$E2E_WM_KIND" >/dev/null 2>&1 ||
        { log "SKIP: $E2E_WM_KIND is not installed"; exit 77; }
    start_xvfb
    case $E2E_WM_KIND in
        openbox) openbox >"$E2E_DIR/wm.log" 2>&1 & ;;
        twm) twm >"$E2E_DIR/wm.log" 2>&1 & ;;
        i3)
            mkdir -p "$E2E_DIR/i3"
            printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' 'focus_follows_mouse no' >"$E2E_DIR/i3/config"
            i3 -c "$E2E_DIR/i3/config" >"$E2E_DIR/wm.log" 2>&1 & ;;
        none) return 0 ;;
    esac
    E2E_WM=$!
    wait_for "the window manager" wm_running
}

# True once the window manager runs: the EWMH check window, or for twm, which speaks no EWMH,
# its icon manager (shown by its default configuration).
wm_running() {
    if [ "$E2E_WM_KIND" = twm ]; then
        xdotool search --name '^TWM Icon Manager$' >/dev/null 2>&1
    else
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    fi
}
# Managers that speak EWMH: activating a window is asked of them.
wm_speaks_ewmh() { [ "$E2E_WM_KIND" = openbox ] || [ "$E2E_WM_KIND" = i3 ]; }
# Managers that publish their frames (i3 does not): the program's windows are placed once the
# frame is known.
wm_tells_frames() { [ "$E2E_WM_KIND" = openbox ]; }

# Starts Xvfb alone (see start_x), in a scratch folder made here when there is none yet; its
# screen is E2E_SCREEN (WIDTHxHEIGHT) where set.
start_xvfb() {
    [ -n "$E2E_DIR" ] || make_scratch
    local first=$((120 + $$ % 60)) i n deadline
    for i in $(seq 0 79); do
        n=$((120 + (first - 120 + i) % 80))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${E2E_SCREEN:-1024x768}x24" -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
        E2E_XVFB=$!
        deadline=$((SECONDS + E2E_TIMEOUT))
        while kill -0 "$E2E_XVFB" 2>/dev/null && ! display_is_ours "$n" "$E2E_XVFB"; do
            [ $SECONDS -ge $deadline ] && fail "Xvfb :$n did not come up"
            sleep 0.05
        done
        if display_is_ours "$n" "$E2E_XVFB"; then
            export DISPLAY=":$n"
            break
        fi
        wait "$E2E_XVFB" 2>/dev/null  # lost the race for :$n; try the next number
        E2E_XVFB=""
    done
    [ -n "$E2E_XVFB" ] || fail "no free display between :120 and :199"
    log "display $DISPLAY"
}


# Sets AS_USER to the command prefix that runs a program as an ordinary user: empty for an
# ordinary user already; as root (CI), the system's unprivileged "nobody" through setpriv. No
# user is added to the host. libX11 keeps no compose cache for root, so what a user meets needs
# this. Whatever that user runs or writes must be under the scratch folder: copy_for_user and
# give_to_user put it there.
ordinary_user() {
    AS_USER=()
    E2E_USER_ID=""
    [ "$(id -u)" = 0 ] || return 0
    command -v setpriv >/dev/null || { log "SKIP: setpriv is not installed"; exit 77; }
    local uid gid
    uid=$(id -u nobody 2>/dev/null) && gid=$(id -g nobody 2>/dev/null) || { log "SKIP: the system has no user nobody"; exit 77; }
    [ "$uid" != 0 ] || fail "nobody is root here"
    E2E_USER_ID=$uid:$gid
    AS_USER=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --inh-caps=-all)
    chmod 711 "$E2E_DIR"
}

# Makes folders (created when missing) the ordinary user's own.
give_to_user() {
    mkdir -p "$@"
    [ -z "$E2E_USER_ID" ] || chown "$E2E_USER_ID" "$@"
}

# Copies a file the ordinary user runs or reads into the scratch folder's bin/ (readable by all,
# writable by none but us) and prints the copy's path: the checkout may lie where that user
# cannot go.
copy_for_user() {
    local to="$E2E_DIR/bin/${2:-$(basename "$1")}"
    mkdir -p "$E2E_DIR/bin"
    chmod 755 "$E2E_DIR/bin"
    cp "$1" "$to" || fail "cannot copy $1"
    if [ -x "$1" ]; then chmod 755 "$to"; else chmod 644 "$to"; fi
    echo "$to"
}

# Runs the program in a scratch folder holding the given data file ("" for none).
start_app() {
    local bin=$1 data=$2
    mkdir -p "$E2E_DIR/run"
    [ -n "$data" ] && cp "$data" "$E2E_DIR/run/TAVENDOR.DAT"
    (cd "$E2E_DIR/run" && exec "$bin") >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP=$!
}

# Prints "WIDTHxHEIGHT X Y viewable|-" for a window.
geometry_of() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        /Map State:/ {m=($NF=="IsViewable") ? "viewable" : "-"}
        END {print w "x" h, x, y, m}'
}

# The program's visible windows whose title is exactly $1, one id a line.
app_windows() { xdotool search --onlyvisible --pid "$E2E_APP" --name "^$1\$" 2>/dev/null; }

# Waits for a visible window of the program titled $1 (of client size $2, when given), framed by
# the window manager, for its position to settle (the driver moves a window once it knows the
# frame; nothing outside shows when that is done, so the same place in three samples in a row
# counts as settled) and makes it the active one. Leaves its id in WIN.
find_window() {
    local title=$1 size=${2:-} id="" g last="" same=0
    local deadline=$((SECONDS + E2E_TIMEOUT))
    WIN=""
    while :; do
        id=""
        kill -0 "$E2E_APP" 2>/dev/null || fail "the program ended while waiting for window '$title'"
        for id in $(app_windows "$title"); do
            g=$(geometry_of "$id")
            if [ -z "$size" ] || [ "${g%% *}" = "$size" ]; then break; fi
            id=""
        done
        # Framed by the window manager first: the driver moves a window once it knows its frame.
        if [ -n "$id" ] && [ "${g##* }" = viewable ] &&
            { ! wm_tells_frames || xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }; then
            if [ "$g" = "$last" ]; then same=$((same + 1)); else same=0; last=$g; fi
            [ $same -ge 3 ] && break
        fi
        [ $SECONDS -ge $deadline ] && fail "no window '$title' ${size:+of $size }appeared"
        sleep 0.05
    done
    # Without EWMH nobody activates on request; there the program's own focus is what is tested.
    if wm_speaks_ewmh && [ -z "${E2E_NO_ACTIVATE:-}" ]; then
        timeout "$E2E_TIMEOUT" xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fail "cannot activate window $id"
    fi
    WIN=$id
    log "window '$title' is $(printf 0x%x "$id")"
}

# Clicks at client coordinates of a window.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null; }

# Puts a mark no program writes into the clipboard. Every copy that a check reads comes after
# this, so the check sees what that copy put there, not what an earlier one left behind.
CLIPBOARD_MARK="(cleared by the test)"
clipboard_is_mark() { [ "$(clipboard)" = "$CLIPBOARD_MARK" ]; }
clear_clipboard() {
    # xclip stays behind to serve the mark until the program takes the clipboard over.
    printf '%s' "$CLIPBOARD_MARK" | xclip -i -selection clipboard >/dev/null 2>&1
    wait_for "the clipboard to be cleared" clipboard_is_mark
}

# Waits until the clipboard holds exactly $1 (what the program copied lands asynchronously).
expect_clipboard() {
    local want=$1 what=$2 got="" deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        got=$(clipboard) || got=""
        [ "$got" = "$want" ] && { log "ok: $what: '$got'"; return; }
        [ $SECONDS -ge $deadline ] && fail "$what: clipboard is '$got', expected '$want'"
        sleep 0.05
    done
}

# Waits until the clipboard contains the text $1 somewhere.
expect_clipboard_contains() {
    local want=$1 what=$2 got="" deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        got=$(clipboard) || got=""
        case "$got" in *"$want"*) log "ok: $what"; return ;; esac
        [ $SECONDS -ge $deadline ] && fail "$what: clipboard is '$got', expected it to contain '$want'"
        sleep 0.05
    done
}

# Waits for the program to end and checks its exit code.
expect_exit() {
    local want=$1 rc deadline=$((SECONDS + E2E_TIMEOUT))
    while kill -0 "$E2E_APP" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && fail "the program did not end"
        sleep 0.05
    done
    wait "$E2E_APP"
    rc=$?
    E2E_APP=""
    [ "$rc" = "$want" ] || fail "exit code $rc, expected $want"
    log "ok: exit code $rc"
}

# Number of distinct colours in a client rectangle W x H + X + Y of a window.
colours_in() {
    local id=$1 area=$2
    # import falls back to asking for a click when the window is gone: never let it wait.
    timeout 5 import -window "$id" -crop "$area" +repage -format "%k" info: 2>/dev/null
}

# The program and data file a case is given: checked, made absolute, with the X tools checked too.
take_program_and_data() {
    [ -x "$1" ] || fail "no program at $1"
    [ -f "$2" ] || fail "no data file at $2"
    bin=$(realpath "$1")
    data=$(realpath "$2")
    need_tools
}

# The same for the form viewer and the gallery file it shows: sets bin and gallery.
take_viewer_and_gallery() {
    [ -x "$1" ] || fail "no program at $1"
    [ -f "$2" ] || fail "no gallery at $2"
    bin=$(realpath "$1")
    gallery=$(realpath "$2")
    need_tools
}

# The lookup window's client size, where its "Sluiten" button and its two boxes are (client
# pixels).
FORM_SIZE=270x271
SLUITEN_X=228 SLUITEN_Y=254
IN_X=100 IN_Y=19
OUT_X=228 OUT_Y=20

# The program's mapped override-redirect windows (hints, menus): "ID WIDTHxHEIGHT X Y" a line.
# Its windows are told by their class, the program's file name (E2E_CLASS, the lookup
# program's unless a case says otherwise).
popup_windows() {
    local id g
    for id in $(xwininfo -root -children 2>/dev/null |
                awk -v c="(\"${E2E_CLASS:-tavendor}\" \"${E2E_CLASS:-tavendor}\")" 'index($0, c) {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        g=$(geometry_of "$id")
        [ "${g##* }" = viewable ] && echo "$id ${g% *}"
    done
}

# Leaves the one popup window in POPUP ("ID WIDTHxHEIGHT X Y"); false unless there is exactly one.
one_popup() {
    local all
    all=$(popup_windows)
    [ -n "$all" ] && [ "$(wc -l <<<"$all")" -eq 1 ] || return 1
    POPUP=$all
}
no_popup() { [ -z "$(popup_windows)" ]; }

pointer() { xdotool getmouselocation --shell | awk -F= '/^[XY]=/ {printf "%s ", $2}'; }

# The About box's client area is centred on the screen, give or take the window manager's frame
# (a manager that does not publish its frame, i3, centres the frame, title bar and all).
expect_centred() {
    local g size x y screen sw sh cx cy slack=30
    [ "$E2E_WM_KIND" != i3 ] || slack=45
    g=$(geometry_of "$1")
    read -r size x y _ <<<"$g"
    screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    sw=${screen%x*} sh=${screen#*x}
    cx=$((x + ${size%x*} / 2 - sw / 2)) cy=$((y + ${size#*x} / 2 - sh / 2))
    [ ${cx#-} -le 8 ] && [ ${cy#-} -le $slack ] || fail "the About box is not centred: $g on $screen"
    log "ok: the About box is centred ($g on $screen)"
}

# The colour of the client pixel (X, Y) of the window WIN, as RRGGBB.
pixel() { timeout 5 import -window "$WIN" -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:u.p{0,0}]' info: 2>/dev/null; }
# Waits until that pixel has the colour (the program paints after the input arrives).
expect_pixel() {
    local x=$1 y=$2 want=$3 what=$4 got=""
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        got=$(pixel "$x" "$y")
        [ "$got" = "$want" ] && break
        [ $SECONDS -ge $deadline ] && fail "$what: pixel ($x, $y) is '$got', not $want"
        sleep 0.05
    done
    log "ok: $what"
}
