# The art generator: draws every picture and synthesises every sound into the build tree's
# assets/ folder (BONEWILD_ASSET_DIR), and copies the blueprint data beside them. Nothing it
# writes is committed. The target `bonewild_assets` runs it again whenever its source or the
# blueprint data change.
file(GLOB BONEWILD_ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assetgen/*.cpp)
add_executable(assetgen ${BONEWILD_ASSETGEN_SOURCES})
target_include_directories(assetgen PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(assetgen SYSTEM PRIVATE /usr/include/stb)
target_link_libraries(assetgen PRIVATE nlohmann_json::nlohmann_json)
# Always optimised, so that a debug or sanitizer build still generates quickly.
target_compile_options(assetgen PRIVATE -O2)

set(BONEWILD_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(GLOB BONEWILD_BLUEPRINTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/blueprints/*)
set(BONEWILD_ASSET_STAMP ${BONEWILD_ASSET_OUT}/.generated)
add_custom_command(
  OUTPUT ${BONEWILD_ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BONEWILD_ASSET_OUT}/blueprints
  COMMAND $<TARGET_FILE:assetgen> ${BONEWILD_ASSET_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BONEWILD_BLUEPRINTS} ${BONEWILD_ASSET_OUT}/blueprints
  COMMAND ${CMAKE_COMMAND} -E touch ${BONEWILD_ASSET_STAMP}
  DEPENDS assetgen ${BONEWILD_BLUEPRINTS}
  COMMENT "Generating pictures and sounds"
  VERBATIM)
add_custom_target(bonewild_assets ALL DEPENDS ${BONEWILD_ASSET_STAMP})
install(DIRECTORY ${BONEWILD_ASSET_OUT}/ DESTINATION share/bonewild/assets PATTERN ".generated" EXCLUDE)

# The review sheet compresses a very large picture: optimised even in debug and sanitizer
# builds, so that its test stays quick.
set_source_files_properties(${CMAKE_SOURCE_DIR}/scenes/devtools/contact_sheet.cpp DIRECTORY ${CMAKE_SOURCE_DIR}
  PROPERTIES COMPILE_OPTIONS "-O2")
