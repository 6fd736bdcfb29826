# The game's assets laid out as the SDL backend looks for them, for the native, Windows and
# browser builds: the images copied, the fonts copied (cut to the glyphs the game draws, for the
# browser), the sounds made from their text files (sounds.cmake).
#   vk_stage_assets(DIR SYNTH RENDERED [MUSIC_OUT dir] [CUT_FONTS]): stages into DIR/images,
#   DIR/fonts and DIR/sounds (the music into MUSIC_OUT instead, when given), the sounds rendered
#   as WAV into RENDERED on the way. VK_ASSET_STAMPS is set to the files whose making the caller
#   depends on.
include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sounds.cmake)

function(vk_stage_assets dir synth rendered)
  cmake_parse_arguments(PARSE_ARGV 3 A "CUT_FONTS" "MUSIC_OUT" "")
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  set(stamps ${CMAKE_BINARY_DIR}/staged)
  # Made here, as Ninja would make it and a Makefile build would not: the stamps' commands touch
  # files in it.
  file(MAKE_DIRECTORY ${stamps})

  file(GLOB images CONFIGURE_DEPENDS ${root}/assets/images/*.svg)
  add_custom_command(
    OUTPUT ${stamps}/images.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}/images
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${root}/assets/images ${dir}/images
    COMMAND ${CMAKE_COMMAND} -E touch ${stamps}/images.stamp
    DEPENDS ${images}
    COMMENT "Copying images")

  set(fonts ${VK_FONT_SANS} ${VK_FONT_BOLD} ${VK_FONT_DISPLAY})
  set(cut "")
  set(cut_depends "")
  if(A_CUT_FONTS)
    # Debian's fonttools cuts each font to the glyphs of the game's texts, found in its sources.
    find_program(VK_PYTHON3 python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    find_program(VK_PYFTSUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${root}/src/*.cpp ${root}/src/*.h)
    set(cut COMMAND ${VK_PYTHON3} ${root}/web/subset_fonts.py ${dir}/fonts ${root}/src
            ${VK_PYFTSUBSET})
    set(cut_depends ${root}/web/subset_fonts.py ${texts})
  endif()
  add_custom_command(
    OUTPUT ${stamps}/fonts.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}/fonts
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${fonts} ${dir}/fonts ${cut}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamps}/fonts.stamp
    DEPENDS ${fonts} ${cut_depends}
    COMMENT "Copying fonts")

  vk_sounds(${synth} ${rendered} ${dir}/sounds ${stamps}/sounds.stamp ${A_MUSIC_OUT})
  set(VK_ASSET_STAMPS ${stamps}/images.stamp ${stamps}/fonts.stamp ${stamps}/sounds.stamp
      PARENT_SCOPE)
endfunction()
