# Every quoted include in SOURCE_DIR/src names its layer's folder first ("game/board.h"). A path
# the compiler would find beside the including file instead ("../game/board.h", or
# "headless/headless_platform.h" from runtime/) would pass by the include roots the layers hold.
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(stray "")
foreach(file ${files})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"(runtime|state|presentation|game|bonus|screens)/"
       OR line MATCHES "\\.\\./")
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      string(APPEND stray "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(stray)
  message(FATAL_ERROR "Includes that do not start at a layer's folder:${stray}")
endif()
