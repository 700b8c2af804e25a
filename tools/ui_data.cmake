# Layouts and translations: the layout files beside the screens (scenes/**/*.json) and the
# translation table go to the build tree's assets/ (layouts/ and translations/), where the
# game reads them and from where `cmake --install` takes them. The target `bonewild_ui_data`
# copies them again whenever one changes; the folder is emptied first, so that a removed
# layout does not linger.
set(BONEWILD_UI_OUT ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE BONEWILD_LAYOUT_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/scenes
  ${CMAKE_SOURCE_DIR}/scenes/*.json)
file(GLOB BONEWILD_TRANSLATION_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/translations/*.csv)
set(BONEWILD_UI_COPY)
set(BONEWILD_UI_DEPENDS ${BONEWILD_TRANSLATION_FILES})
foreach(rel ${BONEWILD_LAYOUT_FILES})
  get_filename_component(dir ${rel} DIRECTORY)
  list(APPEND BONEWILD_UI_COPY
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BONEWILD_UI_OUT}/layouts/${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/scenes/${rel} ${BONEWILD_UI_OUT}/layouts/${rel})
  list(APPEND BONEWILD_UI_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/${rel})
endforeach()
set(BONEWILD_UI_STAMP ${CMAKE_BINARY_DIR}/bonewild_ui_data.stamp)
add_custom_command(
  OUTPUT ${BONEWILD_UI_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BONEWILD_UI_OUT}/layouts ${BONEWILD_UI_OUT}/translations
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BONEWILD_UI_OUT}/layouts ${BONEWILD_UI_OUT}/translations
  ${BONEWILD_UI_COPY}
  COMMAND ${CMAKE_COMMAND} -E copy ${BONEWILD_TRANSLATION_FILES} ${BONEWILD_UI_OUT}/translations
  COMMAND ${CMAKE_COMMAND} -E touch ${BONEWILD_UI_STAMP}
  DEPENDS ${BONEWILD_UI_DEPENDS}
  COMMENT "Copying layouts and translations"
  VERBATIM)
add_custom_target(bonewild_ui_data ALL DEPENDS ${BONEWILD_UI_STAMP})
