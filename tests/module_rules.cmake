# Checks the include rules between the source folders (docs/ARCHITECTURE.md):
#   cmake -DSOURCE_DIR=<repository> -P tests/module_rules.cmake
# Each runtime module includes only itself and the modules listed for it; SDL's headers are
# included only by the front end's sources; the runtime includes nothing of the game; globals/
# includes nothing from scenes/; scenes/kit/ includes nothing of scenes/ outside itself; and
# scenes/devtools/ is included only by main.cpp, the tests, the benchmarks, the fuzz targets
# and itself.
cmake_minimum_required(VERSION 3.25)
set(allowed_core core)
set(allowed_physics physics core)
set(allowed_render render core)
set(allowed_ui ui render core)
set(allowed_runtime runtime ui render physics core)
set(allowed_frontend frontend runtime ui render physics core)
set(modules core physics render ui runtime frontend)

set(problems "")
function(check_file file owner allowed_modules allowed_top)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      set(inc "${CMAKE_MATCH_1}")
      if(inc MATCHES "^platform/([a-z_]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_modules)
          list(APPEND problems "${rel} (${owner}) includes ${inc}")
        endif()
      elseif(inc MATCHES "^(platform|globals|scenes)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_top)
          list(APPEND problems "${rel} (${owner}) includes ${inc}")
        endif()
      elseif(inc MATCHES "^SDL" AND NOT (owner STREQUAL "frontend" AND file MATCHES "\\.cpp$"))
        list(APPEND problems "${rel} (${owner}) includes ${inc}: SDL stays inside the front end's sources")
      endif()
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

foreach(module IN LISTS modules)
  file(GLOB files "${SOURCE_DIR}/platform/${module}/*.h" "${SOURCE_DIR}/platform/${module}/*.cpp")
  foreach(f IN LISTS files)
    check_file("${f}" "${module}" "${allowed_${module}}" "")
  endforeach()
endforeach()
file(GLOB loose "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
foreach(f IN LISTS loose)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  list(APPEND problems "${rel} belongs in one of the modules: ${modules}")
endforeach()
file(GLOB_RECURSE globals_files "${SOURCE_DIR}/globals/*.h" "${SOURCE_DIR}/globals/*.cpp")
foreach(f IN LISTS globals_files)
  check_file("${f}" "globals" "${modules}" "platform;globals")
endforeach()

# The kit is what every kind of thing is built from: it knows no kind and no screen.
file(GLOB_RECURSE kit_files "${SOURCE_DIR}/scenes/kit/*.h" "${SOURCE_DIR}/scenes/kit/*.cpp")
foreach(f IN LISTS kit_files)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](scenes/[^>\"]+)[>\"]")
      set(inc "${CMAKE_MATCH_1}")
      if(NOT inc MATCHES "^scenes/kit/")
        list(APPEND problems "${rel} (scenes/kit) includes ${inc}: the kit stays inside itself")
      endif()
    endif()
  endforeach()
endforeach()

# The developer tools serve tests, scripts and reviews, never play: the game itself (globals/
# and scenes/ outside devtools/) does not include them.
file(GLOB_RECURSE game_files "${SOURCE_DIR}/globals/*.h" "${SOURCE_DIR}/globals/*.cpp"
     "${SOURCE_DIR}/scenes/*.h" "${SOURCE_DIR}/scenes/*.cpp"
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
foreach(f IN LISTS game_files)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  if(rel MATCHES "^scenes/devtools/")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](scenes/devtools/[^>\"]+)[>\"]")
      list(APPEND problems "${rel} includes ${CMAKE_MATCH_1}: the developer tools are for main.cpp, tests/, bench/ and fuzz/ only")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that break the module rules:\n  ${text}")
endif()
message(STATUS "module rules: every include follows them")
