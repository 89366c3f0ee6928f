#!/usr/bin/env bash
# The settings pane's command lines: every control of the saver's description for the daemon
# passes an option that the program takes, and the line the daemon builds with every control at
# one end of its range starts the scene with those values (seen in the trace's "settings" line),
# while settings the line leaves out keep the profile's values and the profile is not written.
source "$(dirname "$0")/e2e_helpers.bash"
opening
xml="$build/resources/desktop/marbeck.xml"
man="$build/resources/desktop/marbeck.6"

xpath() { xmllint --xpath "$1" "$xml"; }
command=$(xpath 'string(//command/@arg)')
check "the daemon runs the saver with --root" test "$command" = "--root"

numbers=$(xpath 'count(//number)')
booleans=$(xpath 'count(//boolean)')
check "the pane has a control for every setting" test "$((numbers + booleans + $(xpath 'count(//string)')))" = 20

# The daemon's line for every control at one end: numbers at "low" or "high"; at the low end
# the boxes unchecked and the colour black, at the high end the boxes left as they are, which
# passes nothing, and the colour white. One word per line; "expected" gets KEY VALUE lines.
daemon_line() {  # daemon_line low|high
  local end=$1 i arg value
  echo "$command"
  : >"$work/expected.$end"
  for ((i = 1; i <= numbers; i++)); do
    arg=$(xpath "string((//number)[$i]/@arg)")
    value=$(xpath "string((//number)[$i]/@$end)")
    arg=${arg% %}
    printf '%s\n%s\n' "$arg" "$value"
    echo "${arg#--} $value" >>"$work/expected.$end"
  done
  for ((i = 1; i <= booleans; i++)); do
    arg=$(xpath "string((//boolean)[$i]/@arg-unset)")
    if [ "$end" = low ]; then
      echo "$arg"
      echo "${arg#--no-} 0" >>"$work/expected.$end"
    else
      echo "${arg#--no-} 0" >>"$work/expected.$end"  # the profile's
    fi
  done
  arg=$(xpath 'string(//string/@arg)')
  echo "${arg% %}"
  if [ "$end" = low ]; then echo "0,0,0"; else echo "#FFFFFF"; fi
  if [ "$end" = low ]; then echo "sea-color 0,0,0"; else echo "sea-color 255,255,255"; fi >>"$work/expected.$end"
}

# A profile that the high end's line overrides in part; its flags are all off.
profile="[Screen Saver.Grondels Marbeck]
Sound=0
Display Comics=0
Random Strips=0
ClearScreen=0
Bubbles=42
Sea Color=1,2,3"
printf '%s\n' "$profile" >"$MARBECK_CONFIG_DIR/control.ini"

in_force() {  # in_force TRACE KEY VALUE: the trace's settings line has KEY at VALUE
  local value=$3
  [[ $2 == sea-color ]] && value="\"$3\""
  grep '"event":"settings"' "$1" | grep -q "\"$2\":$value[,}]"
}

for end in low high; do
  mapfile -t words < <(daemon_line "$end")
  trace="$work/$end.trace"
  # As the daemon runs it, but headless: /s and --headless in place of --root.
  "$prog" /s --headless --seconds 2 --trace "$trace" "${words[@]:1}" >"$work/$end.out" 2>&1
  check "the line at the $end end starts the scene and ends with 0" test $? = 0
  check "the $end scene starts" grep -q '"event":"scene-start"' "$trace"
  while read -r key value; do
    # The low end's flags are all off; so are the profile's, which the high end keeps.
    [ "$end" = high ] && [ "$key" = bubbles ] && value=99
    check "the $end end's $key is $value" in_force "$trace" "$key" "$value"
  done <"$work/expected.$end"
done
check "the profile is not written" test "$(cat "$MARBECK_CONFIG_DIR/control.ini")" = "$profile"

# Each number one step beyond its range: one line on the standard error and the exit code 2.
for ((i = 1; i <= numbers; i++)); do
  arg=$(xpath "string((//number)[$i]/@arg)")
  high=$(xpath "string((//number)[$i]/@high)")
  "$prog" /s --headless --seconds 1 "${arg% %}" "$((high + 1))" >"$work/beyond.out" 2>&1
  code=$?
  check "${arg% %} $((high + 1)) is refused with 2" test "$code" = 2
  check "${arg% %} $((high + 1)) is refused in one line" test "$(wc -l <"$work/beyond.out")" = 1
done
"$prog" /c --bubbles 3 >"$work/config.out" 2>&1
check "the configuration dialog refuses the setting options" test $? = 2

# Every option of the pane is in --help and in the manual page.
"$prog" --help >"$work/help"
for arg in $(xpath '//@arg | //@arg-unset' | grep -o -- '--[a-z-]*'); do
  [ "$arg" = --root ] && continue
  check "the manual page lists $arg" grep -qF -- "${arg//-/\\-}" "$man"
  [[ $arg == --no-* ]] && arg="--[no-]${arg#--no-}"
  check "--help lists $arg" grep -qF -- "$arg" "$work/help"
done

closing
