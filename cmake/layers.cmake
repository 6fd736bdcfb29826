# The layers, said once for the native, Windows and browser builds and for the include check: each
# folder of src/ is a library of its own, and names the layers it uses.
#
#   runtime/sdl, runtime/headless -> runtime
#   state -> runtime;  presentation -> state;  game -> presentation;  bonus -> game;
#   screens -> bonus;  app, tools, tests and benchmarks -> anything
#
# (each arrow carries everything to its right). The compiler holds the arrows: src/ is on no
# include path. Each library's include root is a folder of the build's own,
# layer-include/<library>, holding links to the headers of its folder alone (layer-include/vk_game
# has game/board.h and the rest of src/game/, not src/game/'s subfolders), and a library gets its
# own root and, through what it links, those of the layers it uses: "game/board.h" or
# <game/board.h> in runtime finds no such file. The links lead an IDE (through the build's
# compile_commands.json) to the headers in src/. The include check (check_layers.cmake), which
# every build runs before it compiles a layer, says the same with the file and the line, and also
# refuses what the compiler cannot see: a path out of a source's own folder ("../game/board.h")
# and SDL outside the SDL backend. Sources and headers are globbed per folder: a new file needs no
# edit (CMake configures again by itself).
#
#   library          folder            the layers it uses
set(VK_LAYERS
    "vk_runtime       runtime"
    "vk_headless      runtime/headless  vk_runtime"
    "vk_sdl           runtime/sdl       vk_runtime"
    "vk_state         state             vk_runtime"
    "vk_presentation  presentation      vk_state"
    "vk_game          game              vk_presentation"
    "vk_bonus         bonus             vk_game"
    "vk_screens       screens           vk_bonus")
set(VK_LAYER_LIST_FILE ${CMAKE_CURRENT_LIST_FILE})

# One row of VK_LAYERS: its library, its folder and the libraries it uses.
function(vk_layer_row row name folder uses)
  string(REGEX MATCHALL "[^ ]+" fields "${row}")
  list(POP_FRONT fields n f)
  set(${name} ${n} PARENT_SCOPE)
  set(${folder} ${f} PARENT_SCOPE)
  set(${uses} ${fields} PARENT_SCOPE)
endfunction()

# The folder of the layer named `layer`, or "" for no such layer.
function(vk_layer_folder layer out)
  set(found "")
  foreach(row ${VK_LAYERS})
    vk_layer_row("${row}" name folder uses)
    if(name STREQUAL layer)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The folders a layer's files may include from: its own and those of every layer it uses.
function(vk_layer_reach layer out)
  set(reach "")
  set(todo ${layer})
  while(todo)
    list(POP_FRONT todo next)
    foreach(row ${VK_LAYERS})
      vk_layer_row("${row}" name folder uses)
      if(name STREQUAL next AND NOT folder IN_LIST reach)
        list(APPEND reach ${folder})
        list(APPEND todo ${uses})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The includes of `file`, in the folder `folder` of src/, that its layer may not make: one a
# line, after `label`, appended to the variable named by `vk_out`.
function(vk_check_includes file folder label vk_out)
  set(layer "")
  foreach(row ${VK_LAYERS})
    vk_layer_row("${row}" name f uses)
    if(f STREQUAL folder)
      set(layer ${name})
    endif()
  endforeach()
  set(found "${${vk_out}}")
  if(NOT layer)
    string(APPEND found "\n  ${label}: in no layer's folder")
    set(${vk_out} "${found}" PARENT_SCOPE)
    return()
  endif()
  vk_layer_reach(${layer} reach)
  string(REPLACE ";" ", " shown "${reach}")
  # The first folders of the layers' paths (runtime, game, ...): an include in angle brackets that
  # starts with one is the game's own, checked as a quoted one is.
  set(roots "")
  foreach(row ${VK_LAYERS})
    vk_layer_row("${row}" name f uses)
    string(REGEX REPLACE "/.*" "" top ${f})
    list(APPEND roots ${top})
  endforeach()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    set(path "")
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(path ${CMAKE_MATCH_1})
    elseif(line MATCHES "#[ \t]*include[ \t]*<(([^/>]*)/[^>]*)>" AND CMAKE_MATCH_2 IN_LIST roots)
      set(path ${CMAKE_MATCH_1})
    endif()
    if(path)
      get_filename_component(at ${path} DIRECTORY)
      if(path MATCHES "\\.\\." OR NOT at IN_LIST reach)
        string(APPEND found "\n  ${label}: ${line} (${folder} reaches ${shown})")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<SDL" AND NOT folder STREQUAL "runtime/sdl")
      string(APPEND found "\n  ${label}: ${line} (only runtime/sdl includes SDL)")
    endif()
  endforeach()
  set(${vk_out} "${found}" PARENT_SCOPE)
endfunction()

# The layers' libraries over root/src, each with its include root (above) and run after the
# include check. A build adds what is its own afterwards (threads, SDL's include folders, its
# compile options).
function(vk_add_layers root)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${root}/src/*.h ${root}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${root}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${VK_LAYER_LIST_FILE} ${root}/cmake/check_layers.cmake
    COMMENT "Checking that every include keeps to the layers")
  add_custom_target(vk_layer_check DEPENDS ${stamp})
  foreach(row ${VK_LAYERS})
    vk_layer_row("${row}" name folder uses)
    file(GLOB sources CONFIGURE_DEPENDS ${root}/src/${folder}/*.cpp)
    add_library(${name} STATIC ${sources})
    set(include_root ${CMAKE_BINARY_DIR}/layer-include/${name})
    file(REMOVE_RECURSE ${include_root})
    file(MAKE_DIRECTORY ${include_root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${root}/src/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${include_root}/${folder}/${header_name} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${uses})
    target_compile_options(${name} PRIVATE ${VK_STRICT_WARNINGS})
    add_dependencies(${name} vk_layer_check)
  endforeach()
endfunction()
