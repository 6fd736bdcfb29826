# Puts the rendered sounds where the game loads them, encoded to Ogg Vorbis: the music tracks
# (from scores), which the game streams as it plays, and the effects (from recipes).
#   cmake -DSOURCES=DIR -DRENDERED=DIR -DOUT=DIR [-DMUSIC_OUT=DIR] -DOGGENC=PROGRAM
#         -P place_sounds.cmake       (the music goes to MUSIC_OUT when it is given)
foreach(var SOURCES RENDERED OUT OGGENC)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "place_sounds.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT DEFINED MUSIC_OUT OR MUSIC_OUT STREQUAL "")
  set(MUSIC_OUT "${OUT}")
endif()
file(REMOVE_RECURSE "${OUT}" "${MUSIC_OUT}")
file(MAKE_DIRECTORY "${OUT}" "${MUSIC_OUT}")
file(GLOB sources "${SOURCES}/*.recipe" "${SOURCES}/*.score")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME_WLE)
  get_filename_component(kind "${source}" LAST_EXT)
  # The music is stereo at 44.1 kHz and long, quality 2 (about 12 kB a second); the effects are
  # short and up front, quality 5. A fixed stream serial number makes the same sound give the
  # same file.
  if(kind STREQUAL ".score")
    set(quality 2)
    set(dir "${MUSIC_OUT}")
  else()
    set(quality 5)
    set(dir "${OUT}")
  endif()
  execute_process(
    COMMAND "${OGGENC}" --quiet --quality ${quality} --serial 1 --output "${dir}/${name}.ogg"
            "${RENDERED}/${name}.wav"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OGGENC} could not encode ${RENDERED}/${name}.wav")
  endif()
endforeach()
