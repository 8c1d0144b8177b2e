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
  cmake_parse_arguments(LAYER "" "" "SOURCES;PUBLIC;PRIVATE;USES" ${ARGN})
  if(LAYER_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kovgraph_layer(${name}): unknown arguments ${LAYER_UNPARSED_ARGUMENTS}")
  endif()
  if(DEFINED LAYER_USES OR "USES" IN_LIST LAYER_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "kovgraph_layer(${name}): USES is gone; name PUBLIC the libraries the layer's "
      "headers include and PRIVATE those that only its sources include")
  endif()
  # The layer's folders: those of its sources in the tree (host/sdl for kov_host_sdl, screen and
  # screen/fonts for kov_screen), or its CMakeLists.txt's for a layer of headers only.
  set(folders)
  foreach(source IN LISTS LAYER_SOURCES)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
    if(NOT relative MATCHES "^\\.\\.")
      list(APPEND folders ${relative})
    endif()
  endforeach()
  if(NOT LAYER_SOURCES)
    file(RELATIVE_PATH folders ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  list(REMOVE_DUPLICATES folders)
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
endfunction()

# Tests, benchmarks and fuzz targets may use any layer: they include from the source root (their
# own support headers too) and link the layers they use. SCOPE is PUBLIC for a support library.
function(kovgraph_outside_layers target scope)
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
endfunction()
