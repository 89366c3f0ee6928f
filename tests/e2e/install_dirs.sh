#!/usr/bin/env bash
# The install folders are GNUInstallDirs' and may be changed at configure time: with the program
# in games/ (Debian's folder for games) and the daemon's modules in a libexec folder of another
# name, `cmake --install` puts the program there, and the daemon's link and the user unit point
# at it. A build of its own (the build folder given is not used), without tests or benchmarks.
source "$(dirname "$0")/e2e_helpers.bash"
opening
source_dir=$(cd "$here/../.." && pwd)
tree="$work/build"
configured() {
  cmake -S "$source_dir" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_TESTS=OFF \
    -DMARBECK_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_LIBEXECDIR=lib/helpers \
    -DMARBECK_USER_UNIT_DIR=share/units >"$work/configure.log" 2>&1
}
check "it configures with other folders" configured
check "it builds" bash -c "cmake --build '$tree' -j '$(nproc)' >'$work/build.log' 2>&1"
# Staged as a package build stages it: under DESTDIR, for the prefix /usr.
check "it installs" bash -c "DESTDIR='$work/stage' cmake --install '$tree' --prefix /usr >'$work/install.log'"
stage="$work/stage/usr"
check "the program is in games/" test -x "$stage/games/marbeck"
check "and not in bin/" test ! -e "$stage/bin"
check "the daemon's link leads to it" test "$stage/lib/helpers/xscreensaver/marbeck" -ef "$stage/games/marbeck"
check "relatively" test "$(readlink "$stage/lib/helpers/xscreensaver/marbeck")" = ../../../games/marbeck
check "it runs through the link" bash -c "'$stage/lib/helpers/xscreensaver/marbeck' --version | grep -q '^Version '"
check "the user unit runs it from the prefix" grep -qx "ExecStart=/usr/games/marbeck --idle" "$stage/share/units/marbeck-idle.service"
check "the manual page is in its section" test -s "$stage/share/man/man6/marbeck.6"

closing
