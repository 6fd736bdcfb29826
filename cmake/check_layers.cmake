cmake_minimum_required(VERSION 3.25)
# Fails with the list of every include of SOURCE_DIR/src that goes against the layers
# (layers.cmake says which may include which).
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(errors "")
foreach(file ${files})
  file(RELATIVE_PATH name ${SOURCE_DIR}/src ${file})
  get_filename_component(folder ${name} DIRECTORY)
  vk_check_includes(${file} "${folder}" "src/${name}" errors)
endforeach()
if(errors)
  message(FATAL_ERROR "Includes against the layers:${errors}")
endif()
