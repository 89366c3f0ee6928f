#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; nothing when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libfreetype-dev fonts-liberation fonts-comic-neue libsodium-dev libcairo2-dev libx11-dev libxext-dev libxrandr-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libgif-dev
  mutter libglib2.0-bin dbus xvfb xauth xdotool procps x11-utils x11-xserver-utils sox imagemagick gifsicle openbox xscreensaver libxml2-utils xdg-utils
  debhelper dpkg-dev fakeroot lintian
  libxss-dev libsystemd-dev libasound2-dev libdecor-0-dev libdecor-0-plugin-1-cairo libwayland-dev wayland-protocols plasma-wayland-protocols libxkbcommon-dev sway grim libwlroots-examples
  weston wtype gifsicle
  xfwm4 metacity icewm fluxbox wmctrl xterm
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
