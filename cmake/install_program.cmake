# What `cmake --install` puts in bin/: the program stripped of its debug information (some 50 MB
# of a RelWithDebInfo build), with a link to that information in a file of its own. The optional
# component `debug` installs that file where gdb looks for it, bin/.debug/bonewild.debug:
#   cmake --install build --component debug
# Both are made at install time from the built program, so installing needs only what a build
# of the game alone makes (scripts/run's build-game/ too).
if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "objcopy not found (Debian package binutils): the program is installed stripped")
endif()
set(BONEWILD_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install/$<CONFIG>)
set(BONEWILD_DEBUG_FILE ${BONEWILD_INSTALL_STAGE}/bonewild.debug)
set(BONEWILD_KEEP_DEBUG "
  file(MAKE_DIRECTORY \"${BONEWILD_INSTALL_STAGE}\")
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"$<TARGET_FILE:bonewild>\"
    \"${BONEWILD_DEBUG_FILE}\" COMMAND_ERROR_IS_FATAL ANY)
")
# The link records the debug file's name and checksum, so the file is made first.
install(CODE "${BONEWILD_KEEP_DEBUG}
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-debug --strip-unneeded
    \"--add-gnu-debuglink=${BONEWILD_DEBUG_FILE}\" \"$<TARGET_FILE:bonewild>\"
    \"${BONEWILD_INSTALL_STAGE}/bonewild\" COMMAND_ERROR_IS_FATAL ANY)
")
install(PROGRAMS ${BONEWILD_INSTALL_STAGE}/bonewild DESTINATION bin)
install(CODE "${BONEWILD_KEEP_DEBUG}" COMPONENT debug EXCLUDE_FROM_ALL)
install(FILES ${BONEWILD_DEBUG_FILE} DESTINATION bin/.debug COMPONENT debug EXCLUDE_FROM_ALL)
