# Where `cmake --install` puts the desktop integration, in the places Debian's packages use
# under any prefix: the manual page, the description for the screen-saver daemon's settings
# program, the desktop entry of the configuration dialog, the icons, and the link in the
# daemon's own folder of display modules (which it puts in front of $PATH). The program itself
# is installed by shell/.
include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(generated_dir ${PROJECT_BINARY_DIR}/resources/generated)

install(FILES ${PROJECT_BINARY_DIR}/resources/desktop/marbeck.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${desktop_dir}/marbeck.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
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
