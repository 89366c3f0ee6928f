#!/usr/bin/env bash
# Prints the include edges between the program's folders and fails on any that points up the
# layering: a folder may include only itself and the folders below it. The build-time tools,
# tests, benchmarks and fuzz targets stand outside the program and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(platform resources diagnostics settings stage media cast scene shell)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
while read -r from to count; do
  verdict=down
  if [ -z "${rank[$to]:-}" ] || [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
    verdict=UPWARD
    status=1
  fi
  printf '%-12s -> %-12s %4d includes  %s\n' "$from" "$to" "$count" "$verdict"
done < <(
  grep -rHoE '^#include "[a-z_]+/' --include='*.cpp' --include='*.h' "${layers[@]}" |
    sed -E 's#^([a-z_]+)/[^:]*:\#include "([a-z_]+)/#\1 \2#' | awk '$1 != $2' | sort | uniq -c |
    awk '{print $2, $3, $1}'
)
if [ "$status" -eq 0 ]; then
  echo "layering: every include between folders points down (${layers[*]})"
else
  echo "layering: upward includes found; the order is ${layers[*]}"
fi
exit "$status"
