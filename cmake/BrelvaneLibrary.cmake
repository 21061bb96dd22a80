# The layer table (cmake/layers.txt) read once for the build, and the function every subsystem
# library is made with.
#
# BRELVANE_FOLDERS: the top folders in the order of the table's rows, for the top CMakeLists.txt
# to add them in. brelvane_add_library checks that a library is made in a folder of its layer,
# so the table and the libraries cannot drift apart; the test suite checks the includes.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt brelvane_layer_rows REGEX "^[^#]")
set(BRELVANE_FOLDERS)
foreach(row IN LISTS brelvane_layer_rows)
  string(REGEX REPLACE "[ \t]+" ";" words "${row}")
  list(POP_FRONT words layer)
  foreach(folder IN LISTS words)
    set(BRELVANE_LAYER_OF_${folder} ${layer})
    string(REGEX REPLACE "/.*" "" top ${folder})
    if(NOT top IN_LIST BRELVANE_FOLDERS)
      list(APPEND BRELVANE_FOLDERS ${top})
    endif()
  endforeach()
endforeach()

# brelvane_add_library(NAME name LAYER layer SOURCES src... DEPENDS lib...)
# A static library of the folder it is called from (or of a folder below it that the table does
# not list), built on DEPENDS; everything includes by paths from the repository's root.
function(brelvane_add_library)
  cmake_parse_arguments(ARG "" "NAME;LAYER" "SOURCES;DEPENDS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # A folder belongs to the layer of the deepest listed folder that holds it.
  set(holder ${folder})
  while(NOT DEFINED BRELVANE_LAYER_OF_${holder} AND holder MATCHES "/")
    string(REGEX REPLACE "/[^/]*$" "" holder ${holder})
  endwhile()
  if(NOT BRELVANE_LAYER_OF_${holder} STREQUAL ARG_LAYER)
    message(FATAL_ERROR "${ARG_NAME} says it is of layer '${ARG_LAYER}', but cmake/layers.txt puts "
                        "${folder}/ in layer '${BRELVANE_LAYER_OF_${holder}}'")
  endif()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPENDS})
endfunction()
