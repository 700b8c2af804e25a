# `cmake --install` into a fresh prefix gives a program that starts from the installed tree (its
# own assets, not the build tree's), the menu entry that desktop-file-validate accepts (when
# Debian's desktop-file-utils is there) and names the installed program, and the icon at the
# icon theme's sizes; the program is stripped, linked to its debug information, which the
# component `debug` installs beside it, bin/.debug/bonewild.debug:
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P tests/install/check.cmake
cmake_minimum_required(VERSION 3.25)
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(desktop "${prefix}/share/applications/bonewild.desktop")
foreach(f "${prefix}/bin/bonewild" "${desktop}" "${prefix}/share/bonewild/assets/layouts/Start.json"
          "${prefix}/share/bonewild/assets/textures/sprites.json")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(size 32 64 128 256)
  set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/bonewild.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no ${size} px icon: ${icon}")
  endif()
  # A PNG whose header gives the size of its folder.
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  math(EXPR width "0x${width}")
  if(NOT width EQUAL size)
    message(FATAL_ERROR "${icon} is ${width} px wide, not ${size}")
  endif()
endforeach()

file(STRINGS "${desktop}" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${prefix}/bin/bonewild")
  message(FATAL_ERROR "the menu entry starts \"${exec}\", not the installed program")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} "${desktop}" RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT code EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate refuses ${desktop}:\n${out}")
  endif()
else()
  message(WARNING "desktop-file-validate missing (Debian's desktop-file-utils): not validated")
endif()

# Started from elsewhere, the installed program reads its own tree and plays a few frames.
execute_process(COMMAND "${prefix}/bin/bonewild" --headless --frames 5 --scene World_Home
    --data-dir "${WORK_DIR}/data" --screenshot "${WORK_DIR}/shot.png"
  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0 OR NOT EXISTS "${WORK_DIR}/shot.png")
  message(FATAL_ERROR "the installed program did not run:\n${out}")
endif()
string(FIND "${out}" "assets from ${prefix}/share/bonewild/assets" own)
if(own EQUAL -1)
  message(FATAL_ERROR "the installed program does not read its own assets:\n${out}")
endif()
execute_process(COMMAND "${prefix}/bin/bonewild" --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "^bonewild [0-9]")
  message(FATAL_ERROR "--version says \"${version}\"")
endif()

# Stripped: no debug sections, a link to the file that holds them, which the component `debug`
# installs and which holds them.
find_program(readelf readelf REQUIRED)
function(sections file out)
  execute_process(COMMAND ${readelf} -S -W "${file}" RESULT_VARIABLE code OUTPUT_VARIABLE list
    ERROR_VARIABLE list)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "readelf -S ${file} failed:\n${list}")
  endif()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()
sections("${prefix}/bin/bonewild" installed)
if(installed MATCHES "\\.debug_")
  file(SIZE "${prefix}/bin/bonewild" size)
  message(FATAL_ERROR "the installed program (${size} bytes) keeps its debug information")
endif()
if(NOT installed MATCHES "\\.gnu_debuglink")
  message(FATAL_ERROR "the installed program has no link to its debug information")
endif()
set(debug "${prefix}/bin/.debug/bonewild.debug")
if(EXISTS "${debug}")
  message(FATAL_ERROR "the debug information is installed without its component: ${debug}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
    --component debug
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0 OR NOT EXISTS "${debug}")
  message(FATAL_ERROR "cmake --install --component debug did not install ${debug}:\n${out}")
endif()
sections("${BUILD_DIR}/bonewild" built)
sections("${debug}" kept)
if(built MATCHES "\\.debug_info" AND NOT kept MATCHES "\\.debug_info")
  message(FATAL_ERROR "${debug} holds no debug information")
endif()
message(STATUS "install: the installed tree starts, its program is stripped, its menu entry is valid")
