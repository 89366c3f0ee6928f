#!/usr/bin/env bash
# The Debian package, built from the sources as a packager would (the build folder given is not
# used): named for the version, its libraries worked out from the binary, clean for lintian,
# installed into a throwaway root where the program and the screen-saver daemon's link run, and
# removed from it without a trace.
source "$(dirname "$0")/e2e_helpers.bash"
opening
source_dir=$(cd "$here/../.." && pwd)

# What a clean clone holds, plus files not yet committed; no build folders.
mkdir "$work/src"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -t "$work/src" 2>/dev/null)
else
  tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . |
    tar -C "$work/src" -xf -
fi
version=$(sed -n 's/^project(marbeck VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
deb="$work/marbeck_${version}_amd64.deb"

(cd "$work/src" && DEB_BUILD_OPTIONS="parallel=8 nocheck noautodbgsym" \
  dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1)
code=$?
check "the package builds" test $code = 0
check "named for the program's version" test -f "$deb"
if [ ! -f "$deb" ]; then
  tail -30 "$work/build.log"
  echo "$passed passed, $failed failed"
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
check "its libraries come from the binary" grep -q "libsdl2-2.0-0 (>= " <<<"$depends"
check "and the font it draws with" grep -q "fonts-liberation" <<<"$depends"
# Lintian warns that it runs as root; only its tags count.
lintian "$deb" 2>&1 | grep '^[EW]: ' >"$work/lintian.out"
check "lintian finds no error or warning" test ! -s "$work/lintian.out"
cat "$work/lintian.out"

# A root of its own, with an empty package database: nothing of this machine's is touched. The
# package has no maintainer scripts, so nothing needs to run inside it.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --force-depends --force-script-chrootless)
[ "$(id -u)" -ne 0 ] && dpkg_root+=(--force-not-root)
installs() { "${dpkg_root[@]}" "$@" >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out"; false; }; }
check "it installs" installs -i "$deb"

for program in usr/bin/marbeck usr/libexec/xscreensaver/marbeck; do
  out=$("$root/$program" --version 2>&1)
  check "/$program describes the module" grep -qx "SCRNSAVE:Grondel's Marbeck" <<<"$out"
  check "/$program tells the version" grep -qx "Version $version" <<<"$out"
done
check "the link is relative, so it works in any root" \
  test "$(readlink "$root/usr/libexec/xscreensaver/marbeck")" = ../../bin/marbeck
for file in usr/share/man/man6/marbeck.6.gz usr/share/xscreensaver/config/marbeck.xml \
  usr/share/applications/marbeck.desktop usr/share/icons/hicolor/48x48/apps/marbeck.png \
  usr/share/icons/hicolor/128x128/apps/marbeck.png usr/share/doc/marbeck/copyright; do
  check "/$file is installed" test -s "$root/$file"
done

check "it is removed" installs --purge marbeck
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
check "nothing is left behind" test -z "$left"
[ -n "$left" ] && echo "left behind: $left"

closing
