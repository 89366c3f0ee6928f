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

# Wayland is optional: without its libraries (or with -DMARBECK_WAYLAND=OFF) the program has
# no Wayland drivers and no Wayland idle notices, and runs on a Wayland session through its X
# server. Each idle protocol is there where its description is. The summary at the end of the
# configuration says what the build has.
include(FeatureSummary)
option(MARBECK_WAYLAND "Build the Wayland drivers and idle notices where the libraries are there" ON)
set(MARBECK_HAVE_WAYLAND OFF)
set(MARBECK_HAVE_EXT_IDLE_NOTIFY OFF)
set(MARBECK_HAVE_KDE_IDLE OFF)
set(MARBECK_HAVE_LIBDECOR OFF)
if(MARBECK_WAYLAND)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
  pkg_check_modules(WAYLAND_CURSOR IMPORTED_TARGET wayland-cursor)
  pkg_check_modules(XKBCOMMON IMPORTED_TARGET xkbcommon)
  pkg_check_modules(WAYLAND_PROTOCOLS wayland-protocols>=1.25)  # ext-session-lock-v1
  pkg_check_modules(WAYLAND_SCANNER_PC wayland-scanner)
  find_package(PlasmaWaylandProtocols QUIET)  # sets PLASMA_WAYLAND_PROTOCOLS_DIR
  if(WAYLAND_CLIENT_FOUND AND WAYLAND_CURSOR_FOUND AND XKBCOMMON_FOUND AND WAYLAND_PROTOCOLS_FOUND
     AND WAYLAND_SCANNER_PC_FOUND)
    set(MARBECK_HAVE_WAYLAND ON)
    pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
    pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
    if(WAYLAND_PROTOCOLS_VERSION VERSION_GREATER_EQUAL 1.27)
      set(MARBECK_HAVE_EXT_IDLE_NOTIFY ON)
    endif()
    if(PlasmaWaylandProtocols_FOUND)
      set(MARBECK_HAVE_KDE_IDLE ON)
    endif()
    pkg_check_modules(LIBDECOR IMPORTED_TARGET libdecor-0)
    if(LIBDECOR_FOUND)
      set(MARBECK_HAVE_LIBDECOR ON)
    endif()
  endif()
endif()
add_feature_info(wayland MARBECK_HAVE_WAYLAND
                 "the Wayland drivers (wayland-client, wayland-cursor, xkbcommon, wayland-scanner, wayland-protocols 1.25)")
add_feature_info(ext-idle-notify MARBECK_HAVE_EXT_IDLE_NOTIFY
                 "idle notices of the compositor through ext-idle-notify-v1 (wayland-protocols 1.27)")
add_feature_info(kde-idle MARBECK_HAVE_KDE_IDLE "idle notices of KWin's older protocol (plasma-wayland-protocols)")
add_feature_info(libdecor MARBECK_HAVE_LIBDECOR
                 "title bars of the program's own on compositors that draw none (libdecor-0)")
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
