# Debian's packages only; tools/deps.sh installs them. The page (cmake/Web.cmake) uses none.
if(EMSCRIPTEN)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)  # sd-bus: the session and system buses
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)  # only to quiet the library SDL loads
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XEXT REQUIRED IMPORTED_TARGET xext)
pkg_check_modules(XSS REQUIRED IMPORTED_TARGET xscrnsaver)
pkg_check_modules(XRANDR REQUIRED IMPORTED_TARGET xrandr)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(WAYLAND_CURSOR REQUIRED IMPORTED_TARGET wayland-cursor)
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
pkg_check_modules(WAYLAND_PROTOCOLS REQUIRED wayland-protocols>=1.27)  # ext-idle-notify-v1
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
find_package(PlasmaWaylandProtocols REQUIRED)  # sets PLASMA_WAYLAND_PROTOCOLS_DIR
if(MARBECK_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MARBECK_BENCH)
  find_package(benchmark REQUIRED)
endif()
# giflib has no pkg-config file: it serves only as an independent check in tests and benchmarks.
find_library(GIF_LIBRARY gif)
find_path(GIF_INCLUDE_DIR gif_lib.h)
