# brelvane_shipped_file(TARGET FILE COMMAND args... DEPENDS sources... COMMENT text)
# Builds one scrambled data file in the build's data folder with a brelvane-data command, makes
# the program depend on it and installs it beside the program (a new installation copies it).
function(brelvane_shipped_file target file)
  cmake_parse_arguments(ARG "" "COMMENT" "COMMAND;DEPENDS" ${ARGN})
  set(output ${PROJECT_BINARY_DIR}/data/${file})
  add_custom_command(
    OUTPUT ${output}
    COMMAND brelvane-data ${ARG_COMMAND}
    DEPENDS brelvane-data ${ARG_DEPENDS}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
  add_dependencies(shipped_data ${target})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/brelvane)
endfunction()
