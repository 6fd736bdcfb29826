# Renders one music score to its finished loop: the score written as MIDI by velmora-synth, played
# through a General MIDI SoundFont by FluidSynth, and folded into the seamless loop. FluidSynth's
# rendering is kept in a cache shared by every build on the machine, named after what shapes it
# (the MIDI file's hash, the SoundFont's path and size, FluidSynth's version and its settings
# here), so a second build dir, a clean rebuild or a score's comment changing renders nothing
# again.
#   cmake -DSCORE=FILE -DSYNTH=PROGRAM -DFLUIDSYNTH=PROGRAM -DSOUNDFONT=FILE -DCACHE=DIR
#         -DOUT=FILE.wav -P render_music.cmake
foreach(var SCORE SYNTH FLUIDSYNTH SOUNDFONT CACHE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "render_music.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(name "${SCORE}" NAME_WLE)
get_filename_component(out_dir "${OUT}" DIRECTORY)
set(midi "${out_dir}/${name}.mid")
execute_process(COMMAND "${SYNTH}" --midi "${SCORE}" "${midi}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velmora-synth could not write ${midi}")
endif()

# 44.1 kHz stereo in 32-bit float, so nothing is clipped or dithered before the loop is levelled.
set(settings -ni -q -O float -T wav -r 44100 -g 0.5)
execute_process(COMMAND "${FLUIDSYNTH}" --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FLUIDSYNTH} does not run")
endif()
file(SIZE "${SOUNDFONT}" font_size)
file(SHA256 "${midi}" midi_sum)
string(SHA256 key "${midi_sum} ${SOUNDFONT} ${font_size} ${version} ${settings}")
string(SUBSTRING "${key}" 0 24 key)
set(rendered "${CACHE}/${name}-${key}.wav")

if(NOT EXISTS "${rendered}")
  file(MAKE_DIRECTORY "${CACHE}")
  # Into a temporary name first: a build stopped half way leaves no half file under the real one.
  string(RANDOM LENGTH 8 part)
  set(partial "${rendered}.${part}.part")
  execute_process(COMMAND "${FLUIDSYNTH}" ${settings} -F "${partial}" "${SOUNDFONT}" "${midi}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS "${partial}")
    file(REMOVE "${partial}")
    message(FATAL_ERROR "FluidSynth could not render ${midi}: ${errors}")
  endif()
  file(RENAME "${partial}" "${rendered}")
  # The cache keeps the newest few renderings of each track; older scores' go.
  file(GLOB old "${CACHE}/${name}-*.wav")
  list(LENGTH old count)
  if(count GREATER 3)
    set(stamped)
    foreach(f IN LISTS old)
      file(TIMESTAMP "${f}" t "%s")
      list(APPEND stamped "${t}|${f}")
    endforeach()
    list(SORT stamped COMPARE NATURAL ORDER DESCENDING)
    list(SUBLIST stamped 3 -1 stale)
    foreach(entry IN LISTS stale)
      string(REGEX REPLACE "^[0-9]*\\|" "" f "${entry}")
      file(REMOVE "${f}")
    endforeach()
  endif()
else()
  file(TOUCH_NOCREATE "${rendered}")
endif()

execute_process(COMMAND "${SYNTH}" --loop "${SCORE}" "${rendered}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velmora-synth could not fold ${rendered} into ${OUT}")
endif()
