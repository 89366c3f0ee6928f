# Where `cmake --install` puts the program and its desktop integration, in GNUInstallDirs'
# folders under any prefix: the program (CMAKE_INSTALL_BINDIR, `games` for Debian's games
# folder), the manual page, the description for the screen-saver daemon's settings program,
# the desktop entry of the configuration dialog, the icons, the link in the daemon's own folder
# of display modules (which it puts in front of $PATH), and the idle watcher's user unit and
# autostart entry. The link and the unit name the program where it is installed.
include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(generated_dir ${PROJECT_BINARY_DIR}/resources/generated)

install(TARGETS marbeck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/resources/desktop/marbeck.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/resources/desktop/marbeck.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${desktop_dir}/marbeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128)
  install(FILES ${generated_dir}/marbeck_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME marbeck.png)
endforeach()

# A relative link, so that the tree still works when it is staged under DESTDIR or moved.
set(hack_dir ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
file(RELATIVE_PATH hack_target ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver
     ${CMAKE_INSTALL_FULL_BINDIR}/marbeck)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${hack_dir}/marbeck\")
  if(IS_ABSOLUTE \"${hack_dir}\")
    set(link \"\$ENV{DESTDIR}${hack_dir}/marbeck\")
  endif()
  get_filename_component(folder \"\${link}\" DIRECTORY)
  file(MAKE_DIRECTORY \"\${folder}\")
  message(STATUS \"Installing: \${link} -> ${hack_target}\")
  file(CREATE_LINK \"${hack_target}\" \"\${link}\" SYMBOLIC)
")

# The folder of systemd's user units: systemd's own (pkg-config) under this prefix, as
# lib/systemd/user where systemd's pkg-config file is missing; a relative folder is under the
# prefix. User units live in lib/, never in a multiarch folder.
if(NOT MARBECK_USER_UNIT_DIR)
  set(user_unit_dir lib/systemd/user)
  pkg_get_variable(systemd_user_unit_dir systemd systemduserunitdir)
  pkg_get_variable(systemd_prefix systemd prefix)
  if(systemd_user_unit_dir AND systemd_prefix)
    cmake_path(RELATIVE_PATH systemd_user_unit_dir BASE_DIRECTORY ${systemd_prefix} OUTPUT_VARIABLE relative)
    if(NOT relative MATCHES "^\\.\\.")
      set(user_unit_dir ${relative})
    endif()
  endif()
  set(MARBECK_USER_UNIT_DIR ${user_unit_dir} CACHE PATH "Folder of systemd's user units (relative: under the prefix)")
endif()

# Starting by itself after idle time is the user's choice: the systemd user unit does nothing
# until it is enabled, and the autostart entry waits in the program's data folder until it is
# copied into ~/.config/autostart (README, "Starting after idle time"). The unit names the
# program by the prefix given at install time.
install(CODE "
  set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/marbeck\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(program \"${CMAKE_INSTALL_BINDIR}/marbeck\")
  endif()
  set(path \"\${CMAKE_INSTALL_PREFIX}/${MARBECK_USER_UNIT_DIR}/marbeck-idle.service\")
  if(IS_ABSOLUTE \"${MARBECK_USER_UNIT_DIR}\")
    set(path \"${MARBECK_USER_UNIT_DIR}/marbeck-idle.service\")
  endif()
  file(READ \"${desktop_dir}/marbeck-idle.service.in\" unit)
  string(REPLACE \"@MARBECK_PROGRAM@\" \"\${program}\" unit \"\${unit}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${path}\")
  file(WRITE \"\$ENV{DESTDIR}\${path}\" \"\${unit}\")
")
install(FILES ${desktop_dir}/marbeck-idle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/marbeck/autostart)
