# Helpers that turn the source folders into libraries whose include paths enforce the layers.
#
# Every library is one folder (its *.cpp, not its subfolders). Sources keep including headers by
# their path from the repository root ("engine/runtime/Object.h"), but no library sees the
# repository root: each gets an include root of its own in the build tree holding links to just
# its public headers, under the same path. A library sees its own headers and those of the
# libraries it links, so an include of a layer above, or of a library it does not name, fails
# to compile. Private headers are linked into a second root that only the library itself (and
# its tests) sees. Sources and headers are found by folder, so adding a file needs no edit here;
# adding a folder means declaring its library in the top CMakeLists.txt.

# driftwink_library(<target> <folder> [PRIVATE_HEADERS name.h...] [DEPS target...])
function(driftwink_library target folder)
  cmake_parse_arguments(ARG "" "" "PRIVATE_HEADERS;DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(public_root ${PROJECT_BINARY_DIR}/include/${target})
  set(private_root ${PROJECT_BINARY_DIR}/include-private/${target})
  # Made anew at every configure, so a removed or renamed header leaves no stale link behind.
  file(REMOVE_RECURSE ${public_root} ${private_root})
  file(MAKE_DIRECTORY ${public_root}/${folder} ${private_root}/${folder})
  foreach(name IN LISTS ARG_PRIVATE_HEADERS)
    if(NOT EXISTS ${dir}/${name})
      message(FATAL_ERROR "${target}: private header ${folder}/${name} does not exist")
    endif()
  endforeach()
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    if(name IN_LIST ARG_PRIVATE_HEADERS)
      file(CREATE_LINK ${header} ${private_root}/${folder}/${name} SYMBOLIC)
    else()
      file(CREATE_LINK ${header} ${public_root}/${folder}/${name} SYMBOLIC)
    endif()
  endforeach()

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${public_root} PRIVATE ${private_root})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${public_root})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(TARGET ${target} PROPERTY DRIFTWINK_PRIVATE_INCLUDE ${private_root})
endfunction()

# driftwink_engine_module(<name> [PRIVATE_HEADERS ...] [DEPS module-or-imported-target...])
# engine/<name> as engine_<name>; a dependency without "::" names another engine module.
function(driftwink_engine_module name)
  cmake_parse_arguments(ARG "" "" "PRIVATE_HEADERS;DEPS" ${ARGN})
  set(deps "")
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "::")
      list(APPEND deps ${dep})
    else()
      list(APPEND deps engine_${dep})
    endif()
  endforeach()
  driftwink_library(engine_${name} engine/${name} PRIVATE_HEADERS ${ARG_PRIVATE_HEADERS} DEPS ${deps})
endfunction()

# driftwink_game_module(<folder> [DEPS target...])
# game/<folder> as game_<folder with "/" as "_">: game/play/hero is game_play_hero.
function(driftwink_game_module folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" suffix ${folder})
  driftwink_library(game_${suffix} game/${folder} DEPS ${ARG_DEPS})
endfunction()
