# What `cmake --install` puts in the standard places besides the program (bin/) and its assets
# (share/bonewild/assets, tools/assetgen.cmake): the menu entry share/applications/
# bonewild.desktop, whose Exec names the installed program under the prefix given at install
# time, and the icon that assetgen draws, in share/icons/hicolor at each of its sizes (the
# window shows it too, from the assets).
set(BONEWILD_DESKTOP_IN ${CMAKE_CURRENT_LIST_DIR}/install/bonewild.desktop.in)
set(BONEWILD_DESKTOP_OUT ${CMAKE_BINARY_DIR}/install/bonewild.desktop)
install(CODE "
  set(BONEWILD_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/bonewild\")
  configure_file(\"${BONEWILD_DESKTOP_IN}\" \"${BONEWILD_DESKTOP_OUT}\" @ONLY)
")
install(FILES ${BONEWILD_DESKTOP_OUT} DESTINATION share/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/icons/hicolor DESTINATION share/icons)
