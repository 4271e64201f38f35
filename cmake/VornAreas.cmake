# The engine is built as one library per area, linked downward only.
#
# Every area sees the headers of its own folder and of the areas it names
# as dependencies, and nothing else: each area's folder is exposed through a
# folder of its own in the build tree (a symbolic link under
# layers/<area>/), so an include of a header from a higher area fails to
# compile. scripts/check-layers.py reads the same vorn_area() calls and
# checks the direct includes without building.

# The puzzle rooms: every folder of code/game/puzzles but the shared ones
# (the kit, and the bases that several rooms derive from) is a puzzle room,
# an area of its own (see vorn_puzzles() below).
set(VORN_PUZZLE_SHARED kit victimid testbench register)
file(GLOB vorn_puzzle_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/code/game/puzzles/*)
set(VORN_PUZZLES "")
foreach(dir ${vorn_puzzle_dirs})
  get_filename_component(room ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT room IN_LIST VORN_PUZZLE_SHARED)
    list(APPEND VORN_PUZZLES ${room})
  endif()
endforeach()
list(TRANSFORM VORN_PUZZLES PREPEND game_puzzle_ OUTPUT_VARIABLE VORN_PUZZLE_AREAS)

# The areas, bottom up: the engine, then the game's floors
# (code/game/README.md). Only these names may be used with vorn_area().
set(VORN_AREAS kernel platform device file locale gfx particles curves video
               input curves_editor audio_kit audio gui app
               game_save game_settings game_resources game_dialogs game_profiles game_scene
               game_tasks game_rooms game_events game_hud game_puzzles_kit_records game_puzzles_kit_common
               game_puzzles_kit_paths game_puzzles_kit_physics game_puzzles_kit_animation game_puzzles_kit_controls
               game_puzzles_victimid game_puzzles_testbench game_puzzles_register ${VORN_PUZZLE_AREAS}
               game_investigation game_front game_play game_shell game)

set(VORN_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)

# vorn_area(NAME DIR dir [RECURSE] [DEPS area...] [PRIVATE_LIBS lib...] [PUBLIC_LIBS lib...])
# Builds the sources directly inside code/<dir> (sub-folders are areas of
# their own) into the static library vorn_<NAME>; with RECURSE the
# sub-folders belong to the area too.
function(vorn_area name)
  cmake_parse_arguments(A "RECURSE" "DIR" "DEPS;PRIVATE_LIBS;PUBLIC_LIBS" ${ARGN})
  if(NOT name IN_LIST VORN_AREAS)
    message(FATAL_ERROR "vorn_area: unknown area '${name}'")
  endif()
  set(src ${CMAKE_SOURCE_DIR}/code/${A_DIR})
  if(A_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${src}/*.cpp)
  endif()
  # A program's entry is not part of its area's library.
  list(FILTER sources EXCLUDE REGEX "^${src}/main\\.cpp$")

  set(farm ${VORN_LAYERS_DIR}/${name})
  get_filename_component(parent ${farm}/${A_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${src} ${farm}/${A_DIR} SYMBOLIC)

  if(sources)
    add_library(vorn_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(vorn_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(vorn_${name} ${scope} ${farm})
  # __FILE__ of a header reached through the area folder reads as the source
  # path, as it does for the sources themselves. Given to the area and to
  # whoever links it (the only code that can see its headers), not to every
  # target, so that a new area (a puzzle room) rebuilds only what uses it.
  target_compile_options(vorn_${name} ${scope} "-fmacro-prefix-map=${farm}/=code/")
  foreach(dep ${A_DEPS})
    if(NOT TARGET vorn_${dep})
      message(FATAL_ERROR "vorn_area(${name}): '${dep}' must be defined before it")
    endif()
    target_link_libraries(vorn_${name} ${scope} vorn_${dep})
  endforeach()
  if(A_PRIVATE_LIBS)
    target_link_libraries(vorn_${name} PRIVATE ${A_PRIVATE_LIBS})
  endif()
  if(A_PUBLIC_LIBS)
    target_link_libraries(vorn_${name} ${scope} ${A_PUBLIC_LIBS})
  endif()
endfunction()

# vorn_puzzles(DEPS area...)
# One area per puzzle room folder, game_puzzle_<folder>, each with the same
# fixed set of areas below it: a puzzle room never sees another one.
function(vorn_puzzles)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  foreach(room ${VORN_PUZZLES})
    vorn_area(game_puzzle_${room} DIR game/puzzles/${room} DEPS ${A_DEPS})
  endforeach()
endfunction()
