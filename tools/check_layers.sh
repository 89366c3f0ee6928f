#!/usr/bin/env bash
# Prints the include edges between the program's folders, and between the parts of the
# platform, and fails on any that points up: a folder may include only itself and the folders
# below it, a part of the platform only itself and the parts of a lower rank. The build-time
# tools, tests, benchmarks and fuzz targets stand outside the program and are not checked.
# The build enforces the same order through each library's include folders (the tests layering.*).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(platform resources diagnostics settings stage media cast scene shell web)

# The parts of platform/ and their ranks: platform/ranks.txt.
platform_ranks=$(grep -v '^#' platform/ranks.txt)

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

# Inside the platform: each file and each included header of platform/ mapped to its part.
platform_status=0
while read -r from to count verdict; do
  [ "$verdict" = down ] || platform_status=1
  printf '  %-20s -> %-20s %4d includes  %s\n' "$from" "$to" "$count" "$verdict"
done < <(
  grep -rHoE '^#include "platform/[^"]+"' --include='*.cpp' --include='*.h' platform |
    sed -E 's#^platform/([^:]*):\#include "platform/([^"]+)"#\1 \2#' |
    awk -v table="$platform_ranks" '
      BEGIN {
        n = split(table, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (split(lines[i], f, " ") < 3) continue
          rankOf[f[2]] = f[1] + 0
          for (j = 3; j in f; j++) { member[++members] = f[j]; owner[f[j]] = f[2] }
        }
      }
      # The part a path below platform/ belongs to: the longest folder that holds it, or the
      # header itself; "?" for one the table does not know. A folder of the table ending in */
      # stands for each folder there that has no row of its own, as a part of that rank.
      function part(path,    best, i, m, prefix, rest, name) {
        best = ""
        for (i = 1; i <= members; i++) {
          m = member[i]
          if (m ~ /\*\/$/) continue
          if ((m == path || (m ~ /\/$/ && index(path, m) == 1)) && length(m) > length(best)) best = m
        }
        for (i = 1; i <= members; i++) {
          m = member[i]
          if (m !~ /\*\/$/) continue
          prefix = substr(m, 1, length(m) - 2)
          rest = substr(path, length(prefix) + 1)
          if (index(path, prefix) != 1 || index(rest, "/") == 0) continue
          name = prefix substr(rest, 1, index(rest, "/") - 1)
          if (length(name) + 1 > length(best)) {
            rankOf[name] = rankOf[owner[m]]
            return name
          }
        }
        return best == "" ? "?" path : owner[best]
      }
      {
        from = part($1); to = part($2)
        if (from != to) edges[from " " to]++
      }
      END {
        for (e in edges) {
          split(e, p, " ")
          ok = (p[1] in rankOf) && (p[2] in rankOf) && rankOf[p[2]] < rankOf[p[1]]
          print p[1], p[2], edges[e], ok ? "down" : "UPWARD"
        }
      }' | sort
)
if [ "$platform_status" -eq 0 ]; then
  echo "platform: every include between its parts points down a rank"
else
  echo "platform: includes that do not point down a rank found (parts of one rank include none of each other)"
  status=1
fi
exit "$status"
