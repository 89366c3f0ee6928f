#!/usr/bin/env bash
# Prints the include edges between the program's folders, and between the parts of the
# platform, and fails on any that points up: a folder may include only itself and the folders
# below it, a part of the platform only itself and the parts of a lower rank. The build-time
# tools, tests, benchmarks and fuzz targets stand outside the program and are not checked.
# The build enforces the same order through each library's include folders (tests/layering).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(platform resources diagnostics settings stage media cast scene shell web)

# The parts of platform/, bottom up: rank, name, and what belongs to it below platform/ (a
# folder ends in /; the headers at the top are the calls of the part that defines them). Parts
# of one rank do not include each other. The drivers see the driver and host interfaces
# (backend/), never the window system: it sits above them and defines the host's calls.
platform_ranks='
0  base                wintypes.h virtual_keys.h surface.h pixel_allocator.h out_of_memory.h protocols/ prerendered.h
1  crt                 crt/ crt.h
2  gdi                 gdi/ gdi.h gdi_access.h
3  kernel              kernel/ kernel.h identity.h
3  idle                idle/ idle.h
4  text                text/
4  sound               sound/ sound.h
5  backend             backend/
6  drivers/headless    drivers/headless/
6  drivers/sdl         drivers/sdl/
7  drivers/x11         drivers/x11/
7  drivers/browser     drivers/browser/
8  drivers/sdl_wayland drivers/sdl_wayland/
9  drivers/wayland     drivers/wayland/
10 drivers             drivers/
11 window              window/ user.h clock.h
12 headless            headless/
12 dialog              dialog/ dialogs.h
13 api                 windows.h mmsystem.h
'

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
      # header itself; "?" for one the table does not know.
      function part(path,    best, i, m) {
        best = ""
        for (i = 1; i <= members; i++) {
          m = member[i]
          if ((m == path || (m ~ /\/$/ && index(path, m) == 1)) && length(m) > length(best)) best = m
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
