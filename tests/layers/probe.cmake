cmake_minimum_required(VERSION 3.25)
# Runs the include check over one probe (PROBE, as a file of src/FOLDER) and checks its verdict:
# EXPECTED "refused" names the include of HEADER; "builds" passes it, and the probe's TARGET then
# builds in BUILD_DIR.
include(${SOURCE_DIR}/cmake/layers.cmake)
set(errors "")
vk_check_includes(${PROBE} ${FOLDER} probe errors)
string(REPLACE "." "\\." header_pattern "${HEADER}")
if(EXPECTED STREQUAL "refused")
  if(NOT errors MATCHES "${header_pattern}")
    message(FATAL_ERROR "The include check let ${FOLDER} include ${HEADER}")
  endif()
  return()
endif()
if(errors)
  message(FATAL_ERROR "The include check refused ${HEADER} in ${FOLDER}:${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} should build but did not:\n${output}")
endif()
