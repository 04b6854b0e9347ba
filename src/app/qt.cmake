# The Qt side: the window, the table widget, the platform and the dialogs' forms, in a library
# the tests link, plus the program itself.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)

add_library(tobrix_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gif_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_image.h
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_platform.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_startup.h
  ${CMAKE_CURRENT_LIST_DIR}/table_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_widget.h
  # The Qt forms of the dialogs; their logic is in the core.
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/about_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/about_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/preferences_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/preferences_dialog.h
)
set_target_properties(tobrix_qt PROPERTIES AUTOMOC ON)
target_include_directories(tobrix_qt PRIVATE ${GIF_INCLUDE_DIR})
target_link_libraries(tobrix_qt PUBLIC tobrix_core Qt6::Widgets PRIVATE ${GIF_LIBRARY})

add_executable(tobrix ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(tobrix PRIVATE tobrix_qt)

# The information text sits next to the program. The glob is re-checked at every build, so a
# Tobrix.txt that appears later is picked up without a manual reconfigure.
file(GLOB tobrix_info_source CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/Tobrix.txt)
if(tobrix_info_source)
  add_custom_command(
    OUTPUT ${TOBRIX_DATA_DIR}/Tobrix.txt
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tobrix_info_source} ${TOBRIX_DATA_DIR}/Tobrix.txt
    DEPENDS ${tobrix_info_source}
    COMMENT "Copying Tobrix.txt next to the program"
  )
  add_custom_target(tobrix_info_text DEPENDS ${TOBRIX_DATA_DIR}/Tobrix.txt)
  add_dependencies(tobrix tobrix_info_text)
endif()

# The card images come from a generator defined in tools/, which is read after src/: look for
# it once the whole project is known.
function(tobrix_depend_on_card_images)
  if(TARGET card_images)
    add_dependencies(tobrix card_images)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tobrix_depend_on_card_images)
