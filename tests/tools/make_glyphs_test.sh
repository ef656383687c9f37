#!/bin/bash
# SPDX-License-Identifier: MIT
# tools/make_glyphs.py: a wrong command line gets the usage (or names the strip) and makes no
# folder; the right ones still work.
set -u
Script=$1
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
cd "$Work" || exit 1
Failed=0

# args | exit code | text expected on stderr ("-": none)
check() {
    local Args=$1 Code=$2 Expected=$3
    local Err Rc
    Err=$(python3 "$Script" $Args 2>&1 >/dev/null)
    Rc=$?
    if [ "$Rc" != "$Code" ]; then
        echo "FAIL: make_glyphs.py $Args: exit $Rc, expected $Code"; Failed=1
    fi
    if [ "$Expected" = - ]; then
        [ -z "$Err" ] || { echo "FAIL: make_glyphs.py $Args: unexpected stderr: $Err"; Failed=1; }
    elif [[ "$Err" != *"$Expected"* ]]; then
        echo "FAIL: make_glyphs.py $Args: stderr lacks '$Expected': $Err"; Failed=1
    fi
    if [[ "$Err" == *Traceback* ]]; then echo "FAIL: make_glyphs.py $Args: traceback"; Failed=1; fi
}

check "--dfm"            2 "usage:"
check "--dfm nope"       2 "unknown strip nope (the strips: arrow1, star2"
check "--dfm a b"        2 "usage:"
check "--frobnicate"     2 "usage:"
check ""                 2 "usage:"
check "one two"          2 "usage:"
check "--help"           0 -
if [ -n "$(ls -A | grep -v '^out$')" ]; then
    echo "FAIL: folders made by wrong command lines: $(ls -A)"; Failed=1
fi
python3 "$Script" --help | grep -q "tools/make_glyphs.py --dfm NAME" || { echo "FAIL: --help prints no usage"; Failed=1; }
Block=$(python3 "$Script" --dfm star2 2>&1)
[ "$(head -1 <<<"$Block")" = "Glyph.Data = {" ] && [ "$(tail -1 <<<"$Block")" = "}" ] ||
    { echo "FAIL: --dfm star2 prints no block: $Block"; Failed=1; }
python3 "$Script" out && [ -f out/star2.bmp ] || { echo "FAIL: the folder form writes no pictures"; Failed=1; }
exit $Failed
