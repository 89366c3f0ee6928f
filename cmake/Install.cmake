# Where `cmake --install` puts the desktop integration, in the places Debian's packages use
# under any prefix: the manual page, the description for the screen-saver daemon's settings
# program, the desktop entry of the configuration dialog, the icons, and the link in the
# daemon's own folder of display modules (which it puts in front of $PATH). The program itself
# is installed by shell/.
include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(generated_dir ${PROJECT_BINARY_DIR}/resources/generated)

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
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${hack_dir}\")
  message(STATUS \"Installing: \${link} -> ${hack_target}\")
  file(CREATE_LINK \"${hack_target}\" \"\${link}\" SYMBOLIC)
")

# Starting by itself after idle time is the user's choice: the systemd user unit does nothing
# until it is enabled, and the autostart entry waits in the program's data folder until it is
# copied into ~/.config/autostart (README, "Starting after idle time"). The unit names the
# program by the prefix given at install time; user units live in lib/, never in a multiarch
# folder.
install(CODE "
  file(READ \"${desktop_dir}/marbeck-idle.service.in\" unit)
  string(REPLACE \"@MARBECK_PROGRAM@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/marbeck\" unit \"\${unit}\")
  set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/marbeck-idle.service\")
  message(STATUS \"Installing: \${path}\")
  file(WRITE \"\${path}\" \"\${unit}\")
")
install(FILES ${desktop_dir}/marbeck-idle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/marbeck/autostart)
