#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end tests of the form viewer, the real binary on a private Xvfb.
#   viewer_e2e.sh CASE TAVENDOR_FORM_BINARY GALLERY_FILE
# CASE: gallery, errors, typing, locale, title, frames, lenient.
set -uo pipefail

case_name=${1:?case}
bin=${2:?program}
gallery=${3:?gallery form file}
E2E_NAME="e2e.viewer-$case_name"
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

take_viewer_and_gallery "$bin" "$gallery"

GALLERY_TITLE="Tavendor controls"

# Starts the viewer with the given arguments in the scratch folder; stderr goes to app.err.
start_viewer() {
    mkdir -p "$E2E_DIR/run"
    (cd "$E2E_DIR/run" && exec "$bin" "$@") >"$E2E_DIR/app.out" 2>"$E2E_DIR/app.err" &
    E2E_APP=$!
}

# The client size a form file asks for ("ClientWidth = W" and "ClientHeight = H" of its root).
client_size_of() {
    awk '/^  ClientWidth = / {w=$3} /^  ClientHeight = / {h=$3} END {print w "x" h}' "$1"
}

case_gallery() {
    start_viewer "$gallery"
    find_window "$GALLERY_TITLE" "$(client_size_of "$gallery")"
    # Painted: more than a few colours (a bare window has one).
    gallery_painted() { local n; n=$(colours_in "$WIN" "$(client_size_of "$gallery")+0+0"); [ "${n:-0}" -gt 4 ]; }
    wait_for "the gallery to be painted" gallery_painted
    log "ok: the gallery shows, $(colours_in "$WIN" "$(client_size_of "$gallery")+0+0") colours"
    xdotool key alt+F4
    expect_exit 0
}

# Each bad file: exit code 1, its one line on stderr, no window at any time, and with --png
# no picture and no temporary file left behind.
case_errors() {
    local dir="$E2E_DIR/forms"
    mkdir -p "$dir"
    printf 'object F: TForm\n  Caption = %s\n  object A: TNoSuchControl\n  end\nend\n' "'$GALLERY_TITLE'" >"$dir/class.dfm"
    printf 'object F: TForm\n  Caption = %s\n  Colour = clRed\nend\n' "'$GALLERY_TITLE'" >"$dir/property.dfm"
    printf 'object F: TForm\n  Caption = %s\n  Left = True\nend\n' "'$GALLERY_TITLE'" >"$dir/value.dfm"
    printf 'object F: TForm\n  Caption = %s\n  object I: TImage\n    Picture.Data = {00112233}\n  end\nend\n' \
        "'$GALLERY_TITLE'" >"$dir/binary.dfm"
    printf 'object F: TForm\n  Caption = %s\n  Left = \n' "'$GALLERY_TITLE'" >"$dir/syntax.dfm"
    printf 'TPF0\x07TMyForm\x00' >"$dir/binaryform.dfm"
    printf 'object F: TForm\n  Caption = %s\n  ClientWidth = 260\n  ClientHeight = 0\nend\n' "'$GALLERY_TITLE'" >"$dir/zero.dfm"
    local cases=(
        "missing.dfm|$dir/missing.dfm: cannot open: No such file or directory"
        "binaryform.dfm|$dir/binaryform.dfm:1: not a text form file"
        "syntax.dfm|$dir/syntax.dfm:4: unexpected end of text"
        "--strict class.dfm|$dir/class.dfm:3: Class TNoSuchControl not found"
        "--strict property.dfm|$dir/property.dfm:3: Colour = clRed: TForm has no property Colour"
        "value.dfm|$dir/value.dfm:3: Left = True: not a number"
        "binary.dfm|$dir/binary.dfm:4: Picture.Data = {...}: Unknown picture format"
        "zero.dfm|$dir/zero.dfm:4: ClientHeight = 0: the form's client area would be 260 x 0 pixels"
    )
    local c file want mode strict
    for c in "${cases[@]}"; do
        file=${c%%|*} want=${c#*|} strict=()
        # Unknown classes and properties are errors only with --strict.
        if [ "${file#--strict }" != "$file" ]; then file=${file#--strict } strict=(--strict); fi
        for mode in window png; do
            rm -f "$dir/out.png"
            if [ $mode = png ]; then start_viewer "${strict[@]}" --png "$dir/out.png" "$dir/$file"; else start_viewer "${strict[@]}" "$dir/$file"; fi
            local deadline=$((SECONDS + E2E_TIMEOUT))
            while kill -0 "$E2E_APP" 2>/dev/null; do
                [ -z "$(xdotool search --pid "$E2E_APP" 2>/dev/null)" ] || fail "$file ($mode): a window was made"
                [ $SECONDS -ge $deadline ] && fail "$file ($mode): the viewer did not end"
                sleep 0.02
            done
            expect_exit 1
            [ "$(wc -l <"$E2E_DIR/app.err")" -eq 1 ] || fail "$file ($mode): not one line on stderr: $(cat "$E2E_DIR/app.err")"
            grep -qF "tavendor-form: $want" "$E2E_DIR/app.err" || fail "$file ($mode): stderr is '$(cat "$E2E_DIR/app.err")'"
            [ -z "$(ls "$dir" | grep 'out\.png')" ] || fail "$file ($mode): an output file was left: $(ls "$dir")"
            log "ok: $file ($mode): $(cat "$E2E_DIR/app.err")"
        done
    done
    # A wrong command line is not a bad file: the usage, and exit code 2.
    local args rc
    for args in "" "--after 5 $gallery" "--png" "--png x.png --after -1 $gallery" "--text --png x.png $gallery" \
                "$gallery $gallery" "--frobnicate $gallery" "--dpi 47 $gallery" "--png x.png --dpi 481 $gallery" \
                "--dpi 1.5 $gallery" "--dpi 96 --dpi 96 $gallery" "--text --dpi 96 $gallery"; do
        # shellcheck disable=SC2086
        "$bin" $args >/dev/null 2>"$E2E_DIR/app.err"
        rc=$?
        [ $rc = 2 ] && grep -q '^usage: tavendor-form' "$E2E_DIR/app.err" || fail "'$args': exit code $rc, $(cat "$E2E_DIR/app.err")"
    done
    log "ok: wrong command lines get the usage"
    "$bin" --help >"$E2E_DIR/help.out" 2>&1 && grep -q '^usage: tavendor-form' "$E2E_DIR/help.out" ||
        fail "--help: $(cat "$E2E_DIR/help.out")"
    log "ok: --help prints the usage and ends with 0"
}

# A file made with classes and properties not known here opens: each is one warning with its line,
# an unknown control is drawn as a placeholder, and --text writes the file back as it was.
case_lenient() {
    local dir="$E2E_DIR/forms" form
    mkdir -p "$dir"
    form="$dir/foreign.dfm"
    # Everything the writer writes of a form, so that the text comes back whole.
    printf '%s\n' 'object F: TForeignForm' '  Left = 0' '  Top = 0' '  Width = 208' '  Height = 114' '  ClientWidth = 200' \
        '  ClientHeight = 80' "  Caption = '$GALLERY_TITLE'" '  Colour = clRed' '  Font.Charset = DEFAULT_CHARSET' \
        '  Font.Color = clWindowText' '  Font.Height = -11' "  Font.Name = 'MS Sans Serif'" '  Font.Style = []' \
        '  ParentFont = False' '  ShowHint = False' '  TextHeight = 13' '  object Grid: TStringGrid' '    Left = 10' \
        '    Top = 10' '    Width = 150' '    Height = 40' '    ColCount = 3' '  end' 'end' >"$form"
    local want
    want="tavendor-form: $form:9: warning: TForm has no property Colour; kept as read
tavendor-form: $form:18: warning: class TStringGrid is not known here; kept as read"
    "$bin" --text "$form" >"$E2E_DIR/back.dfm" 2>"$E2E_DIR/app.err" || fail "--text: exit code $?: $(cat "$E2E_DIR/app.err")"
    [ "$(cat "$E2E_DIR/app.err")" = "$want" ] || fail "--text: stderr is '$(cat "$E2E_DIR/app.err")'"
    cmp -s "$form" "$E2E_DIR/back.dfm" || fail "--text wrote back: $(cat "$E2E_DIR/back.dfm")"
    log "ok: --text writes the file back as read, with one warning each"
    start_viewer "$form"
    find_window "$GALLERY_TITLE" 200x80
    # The placeholder's frame is the shadow colour, its face the button face (the form's too).
    pixel_is() {
        local hex
        hex=$(timeout 5 import -window "$WIN" -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:u.p{0,0}]' info: 2>/dev/null)
        [ "${hex:0:6}" = "$3" ]
    }
    wait_for "the placeholder's frame" pixel_is 10 10 808080
    pixel_is 20 30 C0C0C0 || fail "the placeholder's face is not the button face"
    [ "$(cat "$E2E_DIR/app.err")" = "$want" ] || fail "window: stderr is '$(cat "$E2E_DIR/app.err")'"
    log "ok: the window shows the placeholder and said each warning once"
    xdotool key alt+F4
    expect_exit 0
}

# Client coordinates a few pixels inside the gallery's control NAME (a child of the form itself).
inside_control() {
    awk -v name="$1" '
        $0 ~ "^  object " name ": " {found=1; next}
        found && /^  end/ {exit}
        found && /^    Left = / {x=$3} found && /^    Top = / {y=$3}
        END {if (x == "" || y == "") exit 1; print x + 6, y + 6}' "$2"
}

# Puts a marker on the clipboard, so that a copy that does not happen cannot pass.
reset_clipboard() {
    printf 'nothing copied yet' | xclip -selection clipboard -i
    expect_clipboard "nothing copied yet" "clipboard reset"
}

# Selects all of the edit at client (X, Y) and copies it.
copy_edit() {
    click "$WIN" "$1" "$2"
    xdotool key ctrl+a ctrl+c
}

case_typing() {
    start_viewer "$gallery"
    find_window "$GALLERY_TITLE" "$(client_size_of "$gallery")"
    local x y
    read -r x y < <(inside_control NumberEdit1 "$gallery") || fail "the gallery has no NumberEdit1"
    # Any text can be typed into a number edit, letters too; the copy gives it back as typed.
    reset_clipboard
    click "$WIN" "$x" "$y"
    xdotool key ctrl+a
    xdotool type --delay 20 -- "-1234.5e2x"
    copy_edit "$x" "$y"
    expect_clipboard "-1234.5e2x" "what was typed into the number edit"
    xdotool key alt+F4
    expect_exit 0
}

# A number edit's Value from a form file (always written with a point) is shown in the general
# format with the separator of the user's numeric locale: a comma for Dutch, a point for C.
# The Dutch locale is built for the test alone and found through LOCPATH.
case_locale() {
    local form="$E2E_DIR/numbers.dfm"
    cat >"$form" <<'EOF_FORM'
object Numbers: TNumbersForm
  ClientWidth = 240
  ClientHeight = 100
  Caption = 'Numbers'
  object Half: TNumberEdit
    Left = 10
    Top = 10
    Width = 200
    Value = 12.5
  end
  object Tenth: TNumberEdit
    Left = 10
    Top = 40
    Width = 200
    Value = 0.1
  end
  object Large: TNumberEdit
    Left = 10
    Top = 70
    Width = 200
    Value = 12345678
  end
end
EOF_FORM
    command -v localedef >/dev/null || { log "SKIP: localedef is not installed"; exit 77; }
    mkdir -p "$E2E_DIR/locale"
    localedef -i nl_NL -f UTF-8 "$E2E_DIR/locale/nl_NL.UTF-8" >"$E2E_DIR/localedef.log" 2>&1 ||
        fail "localedef could not build nl_NL.UTF-8: $(tail -3 "$E2E_DIR/localedef.log")"
    local locale half tenth large
    for locale in nl_NL.UTF-8 C; do
        if [ $locale = C ]; then half=12.5 tenth=0.1 large=1.234568E7; else half=12,5 tenth=0,1 large=1,234568E7; fi
        LOCPATH="$E2E_DIR/locale" LC_ALL=$locale start_viewer "$form"
        find_window Numbers 240x100
        reset_clipboard
        copy_edit 100 20
        expect_clipboard "$half" "$locale: Value 12.5"
        reset_clipboard
        copy_edit 100 50
        expect_clipboard "$tenth" "$locale: Value 0.1"
        reset_clipboard
        copy_edit 100 80
        expect_clipboard "$large" "$locale: Value 12345678"
        xdotool key alt+F4
        expect_exit 0
    done
}

# A caption beyond ASCII, read from a UTF-8 form file, names the window in UTF-8 for EWMH managers
# and in Latin-1 for the others, in the C locale too.
case_title() {
    local form="$E2E_DIR/title.dfm"
    printf '%s\n' 'object Titled: TForm' '  ClientWidth = 200' '  ClientHeight = 60' \
        "  Caption = 'Getallen – één'" 'end' >"$form"
    LC_ALL=C start_viewer "$form"
    wait_for "a window named in UTF-8" titled_window "$(printf '_NET_WM_NAME(UTF8_STRING) = "Getallen \342\200\223 \303\251\303\251n"')"
    log "ok: _NET_WM_NAME is the caption in UTF-8"
    local latin1
    latin1=$(xprop -id "$TITLED" -f WM_NAME 8x ' $0+' WM_NAME)
    [ "$latin1" = "WM_NAME(STRING) 0x47, 0x65, 0x74, 0x61, 0x6c, 0x6c, 0x65, 0x6e, 0x20, 0x3f, 0x20, 0xe9, 0xe9, 0x6e" ] ||
        fail "WM_NAME is not the caption in Latin-1 ('?' for the dash): $latin1"
    log "ok: WM_NAME is the caption in Latin-1"
}
titled_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_APP" 2>/dev/null); do
        [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "$1" ] && { TITLED=$id; return 0; }
    done
    return 1
}

# --png at chosen moments of virtual time: a flashing label is blank for its first ten ticks and
# shown for the next ten; a flying one starts each tick 2 pixels further left.
case_frames() {
    local form="$E2E_DIR/animated.dfm"
    cat >"$form" <<'EOF_FORM'
object Animated: TAnimatedForm
  ClientWidth = 200
  ClientHeight = 60
  object Flash: TAnimatedLabel
    Left = 50
    Top = 10
    Width = 100
    Height = 16
    AutoSize = False
    AnimationType = atFlash
    Caption = 'Knipper'
  end
  object Fly: TAnimatedLabel
    Left = 50
    Top = 34
    Width = 100
    Height = 16
    AutoSize = False
    AnimationType = atFly
    Caption = 'IIII'
  end
end
EOF_FORM
    local after want n shot
    for after in 0 500 1000 1500 2500; do
        shot="$E2E_DIR/frame-$after.png"
        "$bin" --png "$shot" --after "$after" "$form" 2>"$E2E_DIR/app.err" || fail "--after $after: $(cat "$E2E_DIR/app.err")"
        # Flash: ticks 1-9 (and none yet) blank, 10-19 shown, 20-29 blank again.
        case $after in 1000 | 1500) want=shown ;; *) want=blank ;; esac
        n=$(convert "$shot" -crop 100x16+50+10 +repage -format %k info:)
        if [ $want = blank ]; then [ "$n" = 1 ] || fail "--after $after: the flashing label is not blank ($n colours)"
        else [ "$n" -gt 1 ] || fail "--after $after: the flashing label shows nothing"; fi
        # Fly: after n ticks the caption starts at 100 - 2 * (n mod 100) inside the label.
        local ticks=$((after / 100)) left start
        start=$((100 - 2 * (ticks % 100)))
        left=$(convert "$shot" -crop 100x16+50+34 +repage -threshold 50% txt:- |
            awk -F'[,:]' '/#000000|black/ {if (min == "" || $1 < min) min = $1} END {print min}')
        if [ $start -ge 100 ]; then
            [ -z "$left" ] || fail "--after $after: the flying caption shows at $left, expected beyond the right edge"
        else
            [ -n "$left" ] && [ "$left" -ge $start ] && [ "$left" -le $((start + 3)) ] ||
                fail "--after $after: the flying caption starts at '${left:-nowhere}', expected $start"
        fi
        log "ok: --after $after: flash $want, fly at ${left:-beyond the edge}"
    done
}

start_x
case "$case_name" in
gallery) case_gallery ;;
errors) case_errors ;;
typing) case_typing ;;
locale) case_locale ;;
title) case_title ;;
frames) case_frames ;;
lenient) case_lenient ;;
*) fail "unknown case $case_name" ;;
esac
log "PASS"
