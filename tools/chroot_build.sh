#!/usr/bin/env bash
# usage: tools/chroot_build.sh [WORK_FOLDER]
# Builds the Debian package in a clean Debian 12 chroot made by mmdebstrap from Debian's archive
# alone (the buildd variant: build-essential and nothing else), with only what debian/control
# names as Build-Depends installed: a missing one fails the build here as on a build daemon.
# Needs root (or mmdebstrap's unshare mode) and the archive; takes a few minutes, so it is run
# by hand when debian/control or the build's dependencies change, not by the tests. The package
# and the build's log are left in WORK_FOLDER (a new temporary folder without it).
set -euo pipefail
command -v mmdebstrap >/dev/null || { echo "needs mmdebstrap: apt-get install mmdebstrap"; exit 1; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
rm -rf "$work/src" "$work/out"
mkdir -p "$work/src"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && xargs -0 cp --parents -t "$work/src")
echo "building in $work (log: $work/build.log)"
mmdebstrap --variant=buildd --include=ca-certificates \
  --customize-hook='mkdir -p "$1/build"' \
  --customize-hook="copy-in '$work/src' /build" \
  --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y /build/src' \
  --customize-hook='chroot "$1" sh -c "cd /build/src && DEB_BUILD_OPTIONS=\"parallel=$(nproc) noautodbgsym\" dpkg-buildpackage -b -us -uc"' \
  --customize-hook='sync-out /build "'"$work"'/out"' \
  bookworm /dev/null http://deb.debian.org/debian >"$work/build.log" 2>&1 || {
  tail -30 "$work/build.log"
  echo "the package did not build in a clean chroot"
  exit 1
}
ls "$work"/out/*.deb
