# One function for the compiler flags of every target, so that no target is built with less.
function(kovgraph_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual -Wmissing-declarations)
  # GCC's -Wconversion leaves changes of signedness out in C++, clang's takes them in: both
  # compilers check the same set.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  # GCC 12 warns of an overlapping memcpy inside libstdc++ wherever an optimised build adds a
  # literal to a temporary string (GCC bug 105329); the warning says nothing of our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KOVGRAPH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A layer's library: its sources, and the libraries it uses, PRIVATE unless named PUBLIC.
#   kovgraph_layer(kov_graph SOURCES ... PUBLIC what its headers include PRIVATE what only its sources do)
# Everything includes from the source root ("screen/Text.h"), but a layer's compiler sees only
# the headers of the layers it links: each layer offers its own headers through a folder of its
# own in the build (below), PUBLIC to those that link it. An include of a layer that is not
# linked, or only linked PRIVATE further down, fails to compile; libraries a layer's headers do
# not expose (libpng, X11) stay out of its users' builds.
function(kovgraph_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(LAYER_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kovgraph_layer(${name}): unknown arguments ${LAYER_UNPARSED_ARGUMENTS}")
  endif()
  kovgraph_source_folders(folders ${LAYER_SOURCES})
  # Its headers, linked by name into build/layers/NAME/FOLDER/; made again when a header comes or goes.
  set(view ${PROJECT_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  foreach(folder IN LISTS folders)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    file(MAKE_DIRECTORY ${view}/${folder})
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${view}/${folder}/${header_name} SYMBOLIC)
    endforeach()
  endforeach()

  if(LAYER_SOURCES)
    add_library(${name} STATIC ${LAYER_SOURCES})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${LAYER_PUBLIC} PRIVATE ${LAYER_PRIVATE})
    kovgraph_warnings(${name})
  else()
    if(LAYER_PRIVATE)
      message(FATAL_ERROR "kovgraph_layer(${name}): a layer of headers only has nothing PRIVATE")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${LAYER_PUBLIC})
  endif()
  kovgraph_place_in_layers(${name} "${folders}")
endfunction()

# The folders of the tree that `sources` lie in (host/sdl for kov_host_sdl, screen and
# screen/fonts for kov_screen; not the build's own, where generated sources lie), or the current
# CMakeLists.txt's folder when there are none (a layer of headers only).
function(kovgraph_source_folders result)
  set(folders)
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
    file(RELATIVE_PATH in_build ${PROJECT_BINARY_DIR} ${folder})
    if(NOT relative MATCHES "^\\.\\." AND in_build MATCHES "^\\.\\.")
      list(APPEND folders ${relative})
    endif()
  endforeach()
  if(NOT folders)
    file(RELATIVE_PATH folders ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  list(REMOVE_DUPLICATES folders)
  set(${result} ${folders} PARENT_SCOPE)
endfunction()

# The links of the layers are the one statement of who may include whom: the build follows them
# (each layer's compiler sees only what it links), and kovgraph_write_layer_links() writes them
# out for tests/layers/check_layers.py, which checks the includes against them and them against
# ARCHITECTURE.md's table.
function(kovgraph_place_in_layers target folders)
  set_property(TARGET ${target} PROPERTY KOVGRAPH_FOLDERS ${folders})
  set_property(GLOBAL APPEND PROPERTY KOVGRAPH_LAYER_TARGETS ${target})
endfunction()

# An executable of programs/: its main() may include what it links.
function(kovgraph_program target)
  get_target_property(sources ${target} SOURCES)
  kovgraph_source_folders(folders ${sources})
  kovgraph_place_in_layers(${target} "${folders}")
endfunction()

# What the layers a target's headers expose: PUBLIC links, not the link-only PRIVATE ones that
# CMake adds to a static library's interface.
function(kovgraph_exposed_links result target)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  set(exposed)
  foreach(link IN LISTS links)
    if(NOT link MATCHES "^\\$<LINK_ONLY:" AND TARGET ${link})
      list(APPEND exposed ${link})
    endif()
  endforeach()
  set(${result} ${exposed} PARENT_SCOPE)
endfunction()

# Writes build/layers/links.txt: for each folder of a layer or program, the folders its files
# may include (its own, those of the layers it links, and of what their headers expose), one
# line "FOLDER: FOLDER ...".
function(kovgraph_write_layer_links)
  get_property(targets GLOBAL PROPERTY KOVGRAPH_LAYER_TARGETS)
  set(all_folders)
  foreach(target IN LISTS targets)
    get_target_property(folders ${target} KOVGRAPH_FOLDERS)
    list(APPEND all_folders ${folders})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      kovgraph_exposed_links(pending ${target})
    else()
      get_target_property(pending ${target} LINK_LIBRARIES)
    endif()
    set(seen)
    set(visible ${folders})
    while(pending)
      list(POP_FRONT pending link)
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      get_target_property(link_folders ${link} KOVGRAPH_FOLDERS)
      if(link_folders)
        list(APPEND visible ${link_folders})
      endif()
      kovgraph_exposed_links(exposed ${link})
      list(APPEND pending ${exposed})
    endwhile()
    foreach(folder IN LISTS folders)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(APPEND allowed_${key} ${visible})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES all_folders)
  list(SORT all_folders)
  set(text "")
  foreach(folder IN LISTS all_folders)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(REMOVE_DUPLICATES allowed_${key})
    list(SORT allowed_${key})
    list(JOIN allowed_${key} " " line)
    string(APPEND text "${folder}: ${line}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers/links.txt "${text}")
endfunction()

# Tests, benchmarks and fuzz targets may use any layer: they include from the source root (their
# own support headers too) and link the layers they use. SCOPE is PUBLIC for a support library.
function(kovgraph_outside_layers target scope)
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
endfunction()
