# The fake compositor's side of the protocols: server headers only, since the interfaces'
# descriptions are the platform's own generated code.
pkg_check_modules(WAYLAND_SERVER REQUIRED IMPORTED_TARGET wayland-server)
set(server_dir ${PROJECT_BINARY_DIR}/tests/wayland/protocols)
file(MAKE_DIRECTORY ${server_dir})
foreach(pair "xdg-shell;${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml"
             "ext-session-lock-v1;${WAYLAND_PROTOCOLS_DIR}/staging/ext-session-lock/ext-session-lock-v1.xml")
  list(GET pair 0 proto)
  list(GET pair 1 xml)
  add_custom_command(OUTPUT ${server_dir}/${proto}-server.h
                     COMMAND ${WAYLAND_SCANNER} server-header ${xml} ${server_dir}/${proto}-server.h
                     DEPENDS ${xml} VERBATIM)
  target_sources(test_wayland PRIVATE ${server_dir}/${proto}-server.h)
endforeach()
target_include_directories(test_wayland PRIVATE ${PROJECT_BINARY_DIR}/tests)
target_link_libraries(test_wayland PRIVATE PkgConfig::WAYLAND_SERVER PkgConfig::SYSTEMD PkgConfig::XKBCOMMON)
