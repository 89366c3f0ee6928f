#!/usr/bin/env bash
# The resource compiler on small scripts: what it accepts, what it writes, and the clear
# message with which it refuses a broken script.
source "$(dirname "$0")/e2e_helpers.bash"
opening
rc="$build/tools/rc/marbeck_rc"
mkdir -p "$work/generated"
compile() {  # compile SCRIPT_TEXT: writes main.rc, runs the compiler, keeps its messages
  printf '%s\n' "$1" >"$work/main.rc"
  "$rc" --output "$work/out.cpp" --depfile "$work/out.d" --search "$work/generated" "$work/main.rc" 2>"$work/err"
}
refuses() {  # refuses SCRIPT_TEXT MESSAGE_PART
  ! compile "$1" && grep -q -- "$2" "$work/err"
}

printf 'GIF89a' >"$work/generated/comic1.gif"
printf 'BM0123456789ab\x28\0\0\0rest-of-dib' >"$work/mask.bmp"
printf '\0\0\1\0\1\0%016d' 0 >"$work/icon.ico"
printf '1 WAVE "other.wav"\n' >"$work/part.rc"
printf 'RIFF' >"$work/other.wav"

check "a full script compiles" compile '#include "part.rc"
#define IDC_SPEED 1010
COMIC1 GIF "comic1.gif"
fish1l_mask BITMAP "mask.bmp"
100 ICON "icon.ico"
STRINGTABLE BEGIN 1, "A \"quoted\" text\n\xE9" END
2003 DIALOG DISCARDABLE 10, 10, 200, 100
STYLE DS_MODALFRAME | WS_POPUP
CAPTION "Setup"
FONT 8, "Helv"
BEGIN
  EDITTEXT IDC_SPEED, 5, 5, 20, 12, ES_AUTOHSCROLL | NOT WS_BORDER
  CONTROL "Sound", 101, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 30, 80, 10
  ICON 100, -1, 5, 60
  DEFPUSHBUTTON "OK", IDOK, 150, 5, 40, 14
END'
check "the generated file is found" grep -qF 'generated/comic1.gif\", 0, 6' "$work/out.cpp"
check "names are upper-cased" grep -q '{"FISH1L_MASK", 0}' "$work/out.cpp"
check "a bitmap loses its file header" grep -qF 'mask.bmp\", 14, 15' "$work/out.cpp"
check "an icon is kept whole under the group type" grep -q '{nullptr, 14}, {nullptr, 100}, marbeck_rc_[0-9]*, 22' "$work/out.cpp"
check "escapes are decoded" grep -q '65, 32, 34, 113, 117, 111, 116, 101, 100, 34, 32, 116, 101, 120, 116, 10,' "$work/out.cpp"
check "the dependency file names every input" bash -c "grep -q part.rc '$work/out.d' && grep -q other.wav '$work/out.d'"

check "a missing include" refuses '#include "absent.rc"' 'cannot find "absent.rc"'
check "a missing file" refuses 'X GIF "absent.gif"' 'main.rc:1: cannot find "absent.gif"'
check "a text not closed" refuses 'STRINGTABLE BEGIN 1, "open END' 'main.rc:1: text not closed'
check "an unknown escape" refuses 'STRINGTABLE BEGIN 1, "\q" END' 'unknown escape'
check "a string defined twice" refuses 'STRINGTABLE BEGIN 1, "a"
1, "b" END' 'main.rc:2: resource defined twice'
check "an unknown style" refuses '1 DIALOG 0, 0, 10, 10
STYLE WS_SPARKLY
BEGIN END' "unknown name 'WS_SPARKLY'"
check "a style the platform has not" refuses '1 DIALOG 0, 0, 10, 10
STYLE WS_POPUP
BEGIN
  EDITTEXT 1, 0, 0, 1, 1, ES_MULTILINE
END' "unknown name 'ES_MULTILINE'"
check "an unknown control" refuses '1 DIALOG 0, 0, 10, 10
BEGIN
  SLIDER "x", 1, 0, 0, 1, 1
END' "unknown control statement 'SLIDER'"
check "a dialog not closed" refuses '1 DIALOG 0, 0, 10, 10
BEGIN
  LTEXT "x", 1, 0, 0, 1, 1' 'DIALOG not closed'
check "a bitmap that is none" refuses 'M BITMAP "other.wav"' 'is not a bitmap'
check "an include of itself" refuses '#include "main.rc"' 'nested too deeply'

closing
