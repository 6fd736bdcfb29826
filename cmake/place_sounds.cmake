# Puts the synthesised sounds where the game loads them: effects as the WAV files they are, music
# tracks (recipes with "loop on") encoded to Ogg Vorbis, which the game streams as it plays.
#   cmake -DRECIPES=DIR -DRENDERED=DIR -DOUT=DIR -DOGGENC=PROGRAM -P place_sounds.cmake
foreach(var RECIPES RENDERED OUT OGGENC)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "place_sounds.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(GLOB recipes "${RECIPES}/*.recipe")
foreach(recipe IN LISTS recipes)
  get_filename_component(name "${recipe}" NAME_WLE)
  file(STRINGS "${recipe}" looped REGEX "^[ \t]*loop[ \t]+on")
  if(looped)
    # Quality 2 is about 18 kB a second for these 22.05 kHz mono tracks; a fixed stream serial
    # number makes the same recipe give the same file.
    execute_process(
      COMMAND "${OGGENC}" --quiet --quality 2 --serial 1 --output "${OUT}/${name}.ogg"
              "${RENDERED}/${name}.wav"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${OGGENC} could not encode ${RENDERED}/${name}.wav")
    endif()
  else()
    file(COPY_FILE "${RENDERED}/${name}.wav" "${OUT}/${name}.wav")
  endif()
endforeach()
