#!/usr/bin/env bash
# The Debian package, built from the sources as a packager would (the build folder given is not
# used): named for the version, its libraries worked out from the binary, clean for lintian,
# installed into a throwaway root where the program and the screen-saver daemon's link run,
# enabling nothing by itself (and taking back what an older version had debhelper enable), and
# removed from it without a trace, its user unit's links and their records included.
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
# maintainer scripts run outside it, told of it by DPKG_ROOT, as deb-systemd-helper expects.
# The folders systemd's own package holds on a real system, where the helper makes links and
# records them.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/etc/systemd/user" "$root/var/lib/systemd"
touch "$root/var/lib/dpkg/status"
tree() { find "$root" -mindepth 1 -path "$root/var/lib/dpkg" -prune -o -print | sort; }
before=$(tree)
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

# The user unit: links to it under etc/, and deb-systemd-helper's records of them.
unit=marbeck-idle.service
unit_traces() { find "$root/etc" "$root/var/lib/systemd" -name "$unit*" 2>/dev/null; }
# What an older version's postinst did through debhelper: the unit enabled for every user.
enabled_as_before() {
  DPKG_ROOT=$root DPKG_MAINTSCRIPT_PACKAGE=marbeck deb-systemd-helper --user enable "$unit" &&
    [ -L "$root/etc/systemd/user/graphical-session.target.wants/$unit" ] && [ -n "$(unit_traces)" ]
}
check "the user unit is installed" test -s "$root/usr/lib/systemd/user/$unit"
check "but not enabled for anyone" test -z "$(unit_traces)"
check "the package's scripts enable and start nothing" \
  bash -c "! dpkg-deb -I '$deb' postinst prerm 2>/dev/null | grep -qE 'deb-systemd-(helper .*enable|invoke)'"
check "an older version's enabling is simulated" enabled_as_before
check "an upgrade takes it back" installs -i "$deb"
check "leaving neither link nor record" test -z "$(unit_traces)"
check "enabled as before once more" enabled_as_before
check "it is removed" installs --remove marbeck
check "removed, no link or record stays" test -z "$(unit_traces)"
[ -n "$(unit_traces)" ] && echo "left behind: $(unit_traces)"
check "it is purged" installs --purge marbeck
left=$(comm -13 <(echo "$before") <(tree))
check "nothing is left behind" test -z "$left"
[ -n "$left" ] && echo "left behind: $left"

closing
