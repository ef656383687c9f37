#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The build's check of form files: each bad form fails with exit code 1 and its one line, named
# as the command line names it; good forms (and handler names, which only the program knows)
# pass without a word.
#   formcheck_test.sh TAVENDOR_FORMCHECK SCRATCH_DIR
set -euo pipefail
check=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir/forms"
cd "$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }

form() {  # form FILE CLASS PROPERTY: a form with one control of CLASS with PROPERTY on line 5
    printf 'object HelloForm: THelloForm\n  ClientWidth = 260\n  object Thing: %s\n    Left = 12\n    %s\n  end\nend\n' "$2" "$3" >"$1"
}

cases=(
    "TButton|Captoin = 'x'|forms/Hello.dfm:5: Captoin = 'x': TButton has no property Captoin"
    "TButon|Caption = 'x'|forms/Hello.dfm:3: Class TButon not found"
    "TAnimatedLabel|AnimationType = atSpin|forms/Hello.dfm:5: AnimationType = atSpin: not a TAnimationType (atNone, atFlash, atFly, atFade)"
    "TFancyButton|ModalResult = 9|forms/Hello.dfm:5: ModalResult = 9: out of range 0..8"
    "TUnitEdit|UnitColor = clPurpel|forms/Hello.dfm:5: UnitColor = clPurpel: not a colour"
    "TNumberEdit|Value = 'twelve'|forms/Hello.dfm:5: Value = 'twelve': not a number"
    "TButton|Caption = 'x|forms/Hello.dfm:5: unterminated string"
)
for c in "${cases[@]}"; do
    IFS='|' read -r class property want <<<"$c"
    form forms/Hello.dfm "$class" "$property"
    form Good.dfm TButton "Caption = 'OK'"
    set +e
    "$check" Good.dfm forms/Hello.dfm 2>err.txt
    rc=$?
    set -e
    [ $rc -eq 1 ] || fail "$property: exit code $rc, not 1"
    [ "$(cat err.txt)" = "$want" ] || fail "$property: stderr is '$(cat err.txt)', not '$want'"
    echo "ok: $want"
done

form Good.dfm TButton "OnClick = GoClik"
"$check" Good.dfm 2>err.txt || fail "a handler name failed the build: $(cat err.txt)"
[ ! -s err.txt ] || fail "a good form made the check talk: $(cat err.txt)"
set +e
"$check" 2>/dev/null
rc=$?
set -e
[ $rc -eq 2 ] || fail "no file: exit code $rc, not 2"
echo "ok: good forms and handler names pass"
