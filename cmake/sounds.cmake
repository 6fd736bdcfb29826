# The game's sounds, made at build time from the text files in assets/sounds: the effects from
# their recipes by velmora-synth, the music from its scores through FluidSynth and Debian's
# General MIDI SoundFont (fluid-soundfont-gm), then all encoded to Ogg Vorbis.
#   vk_sounds(SYNTH RENDERED OUT STAMP [MUSIC_OUT]): renders into RENDERED (WAV, what the tests
#   measure) and places the Oggs in OUT (the music in MUSIC_OUT instead, when given: the browser
#   fetches it apart from the program's data), touching STAMP when done. The caller depends on
#   STAMP.
find_program(VK_OGGENC oggenc REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(VK_FLUIDSYNTH fluidsynth REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_file(VK_SOUNDFONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 REQUIRED NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(VK_MUSIC_CACHE_DEFAULT "$ENV{XDG_CACHE_HOME}/velmora-keno-music")
else()
  set(VK_MUSIC_CACHE_DEFAULT "$ENV{HOME}/.cache/velmora-keno-music")
endif()
set(VK_MUSIC_CACHE "${VK_MUSIC_CACHE_DEFAULT}" CACHE PATH "Where FluidSynth's renderings are kept")

function(vk_sounds synth rendered out stamp)
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  set(music_out ${out})
  if(ARGC GREATER 4)
    set(music_out ${ARGV4})
  endif()
  file(GLOB recipes CONFIGURE_DEPENDS ${root}/assets/sounds/*.recipe)
  file(GLOB scores CONFIGURE_DEPENDS ${root}/assets/sounds/*.score)
  if(TARGET ${synth})
    set(synth_file $<TARGET_FILE:${synth}>)
  else()
    set(synth_file ${synth})
  endif()
  set(tracks)
  foreach(score IN LISTS scores)
    get_filename_component(name ${score} NAME_WLE)
    add_custom_command(
      OUTPUT ${rendered}/${name}.wav
      COMMAND ${CMAKE_COMMAND} -E make_directory ${rendered}
      COMMAND ${CMAKE_COMMAND} -DSCORE=${score} -DSYNTH=${synth_file}
              -DFLUIDSYNTH=${VK_FLUIDSYNTH} -DSOUNDFONT=${VK_SOUNDFONT} -DCACHE=${VK_MUSIC_CACHE}
              -DOUT=${rendered}/${name}.wav -P ${root}/cmake/render_music.cmake
      DEPENDS ${synth} ${score} ${root}/cmake/render_music.cmake
      COMMENT "Rendering ${name} from its score")
    list(APPEND tracks ${rendered}/${name}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rendered}
    COMMAND ${synth} ${root}/assets/sounds ${rendered}
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${root}/assets/sounds -DRENDERED=${rendered} -DOUT=${out}
            -DMUSIC_OUT=${music_out} -DOGGENC=${VK_OGGENC} -P ${root}/cmake/place_sounds.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${synth} ${recipes} ${tracks} ${root}/cmake/place_sounds.cmake
    COMMENT "Synthesising the effects; encoding every sound")
endfunction()
