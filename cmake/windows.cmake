# The Windows executable: a windowed program linked statically (the C++ runtime and the threads
# library included), so its folder needs no DLL beside it; with the game's icon, version and a
# manifest that makes it aware of each display's scale.
if(NOT WIN32)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)
find_program(VK_ICOTOOL icotool)
if(NOT VK_ICOTOOL)
  message(FATAL_ERROR "icotool (Debian's icoutils) makes the Windows icon: run scripts/setup-desktop")
endif()
set(VK_ICO ${CMAKE_BINARY_DIR}/velmora-keno.ico)
set(VK_ICO_PNGS)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND VK_ICO_PNGS ${VK_ICON_DIR}/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${VK_ICO}
  COMMAND ${VK_ICOTOOL} -c -o ${VK_ICO} ${VK_ICO_PNGS}
  DEPENDS ${VK_ICO_PNGS}
  COMMENT "Making the Windows icon")
set(VK_MANIFEST ${CMAKE_BINARY_DIR}/velmora-keno.manifest)
configure_file(${CMAKE_SOURCE_DIR}/windows/velmora-keno.manifest.in ${VK_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/windows/velmora-keno.rc.in ${CMAKE_BINARY_DIR}/velmora-keno.rc
               @ONLY)
target_sources(velmora-keno PRIVATE ${CMAKE_BINARY_DIR}/velmora-keno.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/velmora-keno.rc PROPERTIES OBJECT_DEPENDS
                                                                       "${VK_ICO};${VK_MANIFEST}")
set_target_properties(velmora-keno PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(velmora-keno PRIVATE -static)

# The Windows file calls' own tests, built from Debian's GoogleTest sources and run under Wine by
# scripts/package-test; nothing of them goes into the game's folder.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_executable(velmora-windows-tests EXCLUDE_FROM_ALL
                 ${CMAKE_SOURCE_DIR}/tests/windows/file_system_test.cpp)
  target_link_libraries(velmora-windows-tests PRIVATE vk_runtime gtest gtest_main)
  target_compile_options(velmora-windows-tests PRIVATE ${VK_STRICT_WARNINGS})
  target_link_options(velmora-windows-tests PRIVATE -static)
endif()
