# Puts the synthesised sounds where the game loads them, encoded to Ogg Vorbis: the music tracks
# (recipes with "loop on"), which the game streams as it plays, and the effects.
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
  # The music is a soft bed under the effects, quality 2 (about 18 kB a second at 22.05 kHz mono);
  # the effects are short and up front, quality 5. A fixed stream serial number makes the same
  # recipe give the same file.
  if(looped)
    set(quality 2)
  else()
    set(quality 5)
  endif()
  execute_process(
    COMMAND "${OGGENC}" --quiet --quality ${quality} --serial 1 --output "${OUT}/${name}.ogg"
            "${RENDERED}/${name}.wav"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OGGENC} could not encode ${RENDERED}/${name}.wav")
  endif()
endforeach()
