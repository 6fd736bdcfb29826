cmake_minimum_required(VERSION 3.25)
# Runs the include check over one probe (PROBE, as a file of src/FOLDER) and checks its verdict,
# then builds the probe's TARGET in BUILD_DIR: EXPECTED "refused" (the check names the include of
# HEADER, and the compiler finds no such file), "checked" (the check names it; no build) or
# "builds" (the check passes it, and it builds).
include(${SOURCE_DIR}/cmake/layers.cmake)
set(errors "")
vk_check_includes(${PROBE} ${FOLDER} probe errors)
string(REPLACE "." "\\." header_pattern "${HEADER}")
if(NOT EXPECTED STREQUAL "builds")
  if(NOT errors MATCHES "${header_pattern}")
    message(FATAL_ERROR "The include check let ${FOLDER} include ${HEADER}")
  endif()
elseif(errors)
  message(FATAL_ERROR "The include check refused ${HEADER} in ${FOLDER}:${errors}")
endif()
if(EXPECTED STREQUAL "checked")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECTED STREQUAL "builds" AND NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} should build but did not:\n${output}")
endif()
# Refused for want of the header (GCC: "No such file or directory", Clang: "file not found"),
# not for anything else.
if(EXPECTED STREQUAL "refused" AND
   (status EQUAL 0 OR NOT output MATCHES "${header_pattern}: No such file|${header_pattern}' file not found"))
  message(FATAL_ERROR "The compiler let ${FOLDER} include ${HEADER}:\n${output}")
endif()
